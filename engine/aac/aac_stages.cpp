// Signal-processing stages between the quantised spectrum and the PCM output.
#include "engine/aac/aac_internal.h"

#include <cstring>

int32_t aacStageRescale(AacDecoder* dec, int ch)
{
    if (!aacStateOf(dec) || ch < 0 || ch > 1)
        return AAC_ERR_RESCALE;
    return AAC_OK;
}

int32_t aacStageJointStereo(AacDecoder* dec)
{
    if (!aacStateOf(dec))
        return AAC_ERR_JOINT_STEREO;
    return AAC_OK;
}

int32_t aacStageNoiseSubstitution(AacDecoder* dec, int ch)
{
    if (!aacStateOf(dec) || ch < 0 || ch > 1)
        return AAC_ERR_NOISE_SUBSTITUTION;
    return AAC_OK;
}

int32_t aacStageReorder(AacDecoder* dec, int ch)
{
    // Short windows are stored window by window already: nothing to reorder.
    if (!aacStateOf(dec) || ch < 0 || ch > 1)
        return AAC_ERR_REORDER;
    return AAC_OK;
}

int32_t aacStageTns(AacDecoder* dec, int ch)
{
    if (!aacStateOf(dec) || ch < 0 || ch > 1)
        return AAC_ERR_TNS;
    return AAC_OK;
}

// Writes the channel's 1024 samples interleaved into the output (silence until the
// transform is in place) and hands the window shape over to the next block.
int32_t aacStageSynthesis(AacDecoder* dec, int ch, int outCh, int16_t* output)
{
    AacState* st = aacStateOf(dec);
    if (!st || ch < 0 || ch > 1 || outCh < 0 || outCh > 1 || !output)
        return AAC_ERR_SYNTHESIS;
    const int channels = dec->channels;
    if (outCh >= channels)
        return AAC_ERR_SYNTHESIS;
    for (int k = 0; k < 1024; ++k)
        output[k * channels + outCh] = 0;
    st->prevWindowShape[outCh] = aacIcsFor(st, ch).windowShape;
    dec->rawOutput[ch] = nullptr;
    dec->rawOutputBytes[ch] = 0;
    dec->rawOutputFractionBits[ch] = 0;
    return AAC_OK;
}
