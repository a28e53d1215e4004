// Container records from the input: the input decomposed as a picture and turned into an
// offline-picture material (plain and doubled display sizes); the input read as a rule-set
// record and an arithmetic block, converted to rules, written back and read again; its first
// 32 bytes parsed as a firmware text.
#include "app/control/material/parsedrecords.h"
#include "engine/offline_pic.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

// Runs three independent checks on the same bytes: picture decomposition, rule conversion and
// firmware text parsing. The rule part goes from record to rules, back to a fresh record and to
// rules again, and aborts if the number of rules or arithmetic rules changes on the way.
// Arithmetic entries are converted together with the plain rules they accompany, so each plain
// conversion comes first.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Tarvik;
    // The size is passed on as int32_t, so a larger input skips the picture part but still reaches
    // the rest.
    if (size <= size_t(std::numeric_limits<int32_t>::max())) {
        auto record = std::make_unique<FRAME_LOAD_INFO>();
        std::memset(record.get(), 0, sizeof(FRAME_LOAD_INFO));
        if (data && Offline_Pic_Decompose_V2(data, int32_t(size), record.get()) == 0) {
            for (bool doubled : {false, true}) {
                std::unique_ptr<OfflinePicTakedMaterial> material(offlinePicFromContainerRecord(*record, doubled));
                std::unique_ptr<TakedMaterial> copy(material->clone());
            }
        }
    }

    auto set = std::make_unique<RuleSetRecord>();
    set->load(data, size);
    RuleMap rules;
    rulesFromRuleSet(rules, set->view(), {0.95f, 1.0f, 0.0f, 0.0f, 20.0f});
    for (const auto& entry : rules)
        if (entry.second->getRuleInfo().iPointCount > kRuleMaxPoints)
            std::abort();
    // The block has a fixed size: a shorter input leaves zeros at its end, a longer one is cut.
    std::vector<uint8_t> block(kArithmeticBlockBytes, 0);
    if (data)
        std::memcpy(block.data(), data, std::min(size, block.size()));
    ArithmeticRuleMap arithmetic;
    arithmeticRulesFromEntries(arithmetic, block.data(), set->view(), rules);

    auto written = std::make_unique<RuleSetRecord>();
    ruleSetFromRules(written->view(), rules);
    std::vector<uint8_t> writtenBlock(kArithmeticBlockBytes, 0);
    arithmeticEntriesFromRules(writtenBlock.data(), arithmetic, rules);
    RuleMap again;
    rulesFromRuleSet(again, written->view(), {});
    ArithmeticRuleMap arithmeticAgain;
    arithmeticRulesFromEntries(arithmeticAgain, writtenBlock.data(), written->view(), again);
    // Just the counts are compared; the second reading is given default parameters instead of the
    // values used for the first.
    if (again.size() != rules.size() || arithmeticAgain.size() != arithmetic.size())
        std::abort();

    std::vector<OndraSDK::MeasureRule> records(rules.size() - 1);
    measureRulesFromRules(records.data(), int(records.size()), rules);
    RuleMap fromRecords;
    rulesFromMeasureRules(fromRecords, records.data(), int(records.size()), {}, {64, 48});

    // The maps hold plain pointers, so the rules are freed by hand, after the last conversion that
    // reads them.
    deleteRules(rules);
    deleteRules(again);
    deleteRules(fromRecords);
    deleteArithmeticRules(arithmetic);
    deleteArithmeticRules(arithmeticAgain);

    char field[32] = {};
    if (data)
        std::memcpy(field, data, std::min<size_t>(size, sizeof field));
    const FirmwareVersion version = parseFirmwareVersionText(field);
    // A text that yields the default version is skipped; any other version must survive being
    // written and parsed again in its first three parts.
    if (version != FirmwareVersion{}) {
        char text[32];
        firmwareVersionText(text, version);
        const FirmwareVersion back = parseFirmwareVersionText(text);
        for (size_t i = 0; i < 3; ++i)
            if (back[i] != version[i])
                std::abort();
    }
    return 0;
}
