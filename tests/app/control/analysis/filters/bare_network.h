// An Upscalix network set up directly (plain aligned allocations, no filter around it): the
// reference of the super-resolution filter's tests and the peer of its benchmark.
#pragma once

#include "platform/upscalix/upscalix.h"

#include <cstdlib>
#include <vector>

namespace analysistest {

// Sets the network up in one pass in the constructor: size and create the model, initialise it,
// then size and create the network. A step that fails returns at once and leaves m_net null, which
// is what ready() reports, so process() needs ready() to be true first. Memory from block() is
// collected in m_blocks and belongs to the object until the destructor.
class BareNetwork {
public:
    BareNetwork(const std::vector<uint8_t>& model, int w, int h) : m_frame{w, h, 2}
    {
        ORVTSR_MODEL_PARAM mp{};
        mp.modelLength = int32_t(model.size());
        mp.model = model.data();
        mp.constant30 = 30;
        // The order matters: the size call fills the table that allocate() reads, and creation
        // needs the allocated bases. InitModel takes the height before the width.
        if (OrvTSR_GetModelSize(&mp, m_modelTable) != 0 || !allocate(m_modelTable) ||
            OrvTSR_CreateModel(&mp, m_modelTable, &m_model) != 0 || OrvTSR_InitModel(&m_init, m_model, h, w) != 0)
            return;
        m_init.extension = m_extension;
        ORVTSR_NET_PARAM np{};
        np.width = w;
        np.height = h;
        np.scale = 2;
        if (OrvTSR_GetMemSize(&np, &m_init, &m_buffers, m_netTable) != 0 || !allocate(m_netTable))
            return;
        m_buffers.buffer0 = block(uint64_t(m_buffers.size0), m_buffers.alignment);
        m_buffers.buffer1 = block(uint64_t(m_buffers.size1), m_buffers.alignment);
        OrvTSR_Create(&np, &m_buffers, &m_init, m_netTable, &m_net);
    }
    ~BareNetwork()
    {
        // The network goes before the model, and the blocks both were built in go last.
        if (m_net != nullptr)
            OrvTSR_Net_HandleRelease(m_net);
        if (m_model != nullptr)
            OrvTSR_ReleaseModel(m_model);
        for (void* b : m_blocks)
            std::free(b);
    }
    BareNetwork(const BareNetwork&) = delete;
    BareNetwork& operator=(const BareNetwork&) = delete;

    bool ready() const { return m_net != nullptr; }
    // out holds (2w) x (2h) bytes.
    bool process(const uint8_t* in, uint8_t* out) const { return OrvTSR_Process(in, out, &m_frame, m_net) == 0; }

private:
    void* block(uint64_t size, int64_t alignment)
    {
        const uint64_t a = uint64_t(alignment);
        // aligned_alloc wants a size that is a multiple of the alignment, so it is rounded up: 100
        // bytes at alignment 64 become 128.
        void* b = std::aligned_alloc(size_t(a), size_t((size + a - 1) / a * a));
        m_blocks.push_back(b);
        return b;
    }
    bool allocate(ORVTSR_MEM_TAB* table)
    {
        for (int i = 0; i < Upscalix::kTableEntries; ++i)
            if (table[i].size != 0 && table[i].noAllocation == 0 && (table[i].base = block(table[i].size, table[i].alignment)) == nullptr)
                return false;
        return true;
    }

    ORVTSR_FRAME_PARAM m_frame;
    ORVTSR_MEM_TAB m_modelTable[Upscalix::kTableEntries] = {};
    ORVTSR_MEM_TAB m_netTable[Upscalix::kTableEntries] = {};
    ORVTSR_INIT_BLOCK m_init{};
    int32_t m_extension[15] = {4};
    ORVTSR_IMAGE_BUFFERS m_buffers{};
    void* m_model = nullptr;
    void* m_net = nullptr;
    std::vector<void*> m_blocks;
};

} // namespace analysistest
