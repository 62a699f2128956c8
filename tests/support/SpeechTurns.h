#pragma once
// Two sides talking in turns, and how much of one side's speech the other heard: the input of
// the call end-to-end programs and the tests' count. 8000 Hz mono 16-bit throughout.
//
// The input is cut into turns of 2.5 s; a side talks in the turns whose parity is its own: each
// of its turns opens with a 20 ms marker tone (1 kHz, in the codec's band, so it comes through
// whatever the coder's state) at 0.1 s, then speech from 0.3 s to 0.2 s before the turn ends.
// Each side's input and what it played share one time base, from its own audio start; listen
// lines two sides up by when each started (callAudioStart).
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport::speech {

constexpr int kRate = 8000;
constexpr int kFrame = 160;
constexpr double kTurn = 2.5;

// 16-bit little-endian PCM from a file; empty when there is none.
std::vector<int16_t> readRaw(const std::string& path);
// The input of the side that talks in turns of parity `turn`, `seconds` long.
std::vector<int16_t> turns(const std::vector<int16_t>& speech, int turn, double seconds);

struct Heard {
    int speechFrames = 0;
    int heardFrames = 0;
    std::vector<double> delays;  // s, from each marker tone to the first loud frame at the ear
    std::vector<double> lags;    // s, of each aligned block
    double share() const { return speechFrames ? double(heardFrames) / speechFrames : 0; }
};

// When this process's voice call began playing on the virtual device: Clock::monotonic(), the
// same clock in every process of the machine; 0 before a call. Capture opens just before, in
// the same start of the voice unit.
double callAudioStart();

// What the ear (what one side played) heard of the far side's first `seconds` of input; the far
// side's audio started `farStartedAfter` seconds after the ear's (negative: before it).
Heard listen(const std::vector<int16_t>& speech, int farTurn, double seconds, const std::vector<int16_t>& ear,
             double farStartedAfter);
// One line: share, marker delays and block lags.
std::string describe(const Heard& heard);

}  // namespace testsupport::speech
