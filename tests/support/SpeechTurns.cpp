#include "tests/support/SpeechTurns.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "Platform/Audio/VirtualAudioDevice.h"

namespace testsupport::speech {

namespace {

// Frame energies (RMS): speech at the mouth, and what counts as speech at the ear.
constexpr double kSpeechAtMouth = 300;
constexpr double kSpeechAtEar = 100;

std::vector<double> frameEnergies(const std::vector<int16_t>& samples) {
    std::vector<double> out;
    for (size_t i = 0; i + kFrame <= samples.size(); i += kFrame) {
        double sum = 0;
        for (size_t k = i; k < i + kFrame; ++k) sum += double(samples[k]) * samples[k];
        out.push_back(std::sqrt(sum / kFrame));
    }
    return out;
}

// The lag (frames) at which the ear's envelope best follows the mouth's over frames
// [from, to): the playout depth changes during a turn (speed control, adapted depth, a queue
// that grew while a loaded machine held the process up), so each block gets its own, within
// 0.3 s of the marker's or of the block before's, and the block before's unless another fits
// better.
int bestLag(const std::vector<double>& said, const std::vector<double>& ear, int from, int to, int marker, int before) {
    const auto score = [&](int lag) {
        double sum = 0;
        for (int f = from; f < to && f + lag < int(ear.size()); ++f)
            sum += std::log1p(said[size_t(f)]) * std::log1p(ear[size_t(f + lag)]);
        return sum;
    };
    int best = before;
    double bestScore = score(before);
    for (int lag = std::max(0, std::min(marker, before) - 15); lag <= std::max(marker, before) + 15; ++lag) {
        if (const double s = score(lag); s > bestScore) {
            bestScore = s;
            best = lag;
        }
    }
    return best;
}

}  // namespace

std::vector<int16_t> readRaw(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = int16_t(uint8_t(bytes[2 * i]) | uint8_t(bytes[2 * i + 1]) << 8);
    return samples;
}

std::vector<int16_t> turns(const std::vector<int16_t>& speech, int turn, double seconds) {
    std::vector<int16_t> input(size_t(seconds * kRate), 0);
    size_t spoken = 0;
    for (int t = turn; t * kTurn < seconds; t += 2) {
        const auto begin = size_t(t * kTurn * kRate);
        const auto marker = begin + size_t(0.1 * kRate);
        for (size_t i = marker; i < marker + kFrame && i < input.size(); ++i)
            input[i] = int16_t(12000 * std::sin(2 * M_PI * 1000 * double(i - marker) / kRate));
        const auto end = std::min(input.size(), size_t(((t + 1) * kTurn - 0.2) * kRate));
        for (size_t i = begin + size_t(0.3 * kRate); i < end && !speech.empty(); ++i)
            input[i] = speech[spoken++ % speech.size()];
    }
    return input;
}

// For each turn of the far end: the delay from its marker tone to the first loud frame at
// the ear; then, after the first 2 s, in blocks of 0.24 s aligned on their own, whether each
// speech frame is heard (within two frames of where the alignment puts it). The marker's own
// frame lies before every block, so only speech is counted.
Heard listen(const std::vector<int16_t>& speech, int farTurn, double seconds, const std::vector<int16_t>& earSamples,
             double farStartedAfter) {
    const auto said = frameEnergies(turns(speech, farTurn, seconds));
    // The ear on the far side's time base: a process that started late (a loaded machine) moves
    // its whole input, not the delay of what it says.
    const auto shift = std::ptrdiff_t(std::lround(farStartedAfter * kRate));
    std::vector<int16_t> aligned(size_t(std::max<std::ptrdiff_t>(0, std::ptrdiff_t(earSamples.size()) - shift)), 0);
    for (size_t i = 0; i < aligned.size(); ++i)
        if (const auto from = std::ptrdiff_t(i) + shift; from >= 0) aligned[i] = earSamples[size_t(from)];
    const auto ear = frameEnergies(aligned);
    Heard h;
    for (int t = farTurn; t * kTurn < seconds; t += 2) {
        const int toneAt = int((t * kTurn + 0.1) * kRate / kFrame);
        int marker = -1;
        for (int f = toneAt; f < int(ear.size()) && f < toneAt + 100 && marker < 0; ++f)
            if (ear[size_t(f)] > kSpeechAtEar) marker = f - toneAt;
        if (marker < 0) continue;
        h.delays.push_back(marker * 0.02);
        const int turnEnd = std::min(int((t + 1) * kTurn * kRate / kFrame), int(said.size()));
        int lag = marker;
        for (int block = std::max(toneAt + 10, 100); block < turnEnd; block += 12) {
            const int blockEnd = std::min(block + 12, turnEnd);
            lag = bestLag(said, ear, block, blockEnd, marker, lag);
            h.lags.push_back(lag * 0.02);
            for (int f = block; f < blockEnd; ++f) {
                const int at = f + lag;
                if (said[size_t(f)] < kSpeechAtMouth || at + 2 >= int(ear.size())) continue;
                ++h.speechFrames;
                if (*std::max_element(ear.begin() + (at - 2), ear.begin() + (at + 3)) > kSpeechAtEar) ++h.heardFrames;
            }
        }
    }
    return h;
}

double callAudioStart() {
    for (const auto& stream : pf::audio::VirtualAudioDevice::instance().streams())
        if (stream.role == "voice call") return stream.openedAt;
    return 0;
}

std::string describe(const Heard& heard) {
    char head[96];
    std::snprintf(head, sizeof head, "hears %d of %d speech frames (%.3f); delays:", heard.heardFrames,
                  heard.speechFrames, heard.share());
    std::string out = head;
    char item[32];
    for (double d : heard.delays) {
        std::snprintf(item, sizeof item, " %.2f s", d);
        out += item;
    }
    out += "; block lags:";
    for (double d : heard.lags) {
        std::snprintf(item, sizeof item, " %.2f", d);
        out += item;
    }
    return out;
}

}  // namespace testsupport::speech
