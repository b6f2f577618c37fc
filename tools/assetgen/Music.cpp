/*
 * Renders three looping pieces of music from code: bar by bar, instrument voices are synthesised
 * and added to a bus at a beat position, and the bus is then folded, given a room and levelled.
 * Each public function builds its own Mix, so the pieces share no state. Positions passed to the
 * bus are in beats, while the voices take their lengths in seconds, which is why beatSeconds()
 * appears in the note lengths. All notes must be added before finish(), which gives the buffers
 * away and can be called only once per Mix.
 */
#include "Music.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Instruments.h"

namespace assetgen::music {
namespace {

using dsp::noteFrequency;
using dsp::Signal;
namespace voice = instruments;

// A multitrack bus in beats: notes land on the beat grid, panned and sent to a shared room.
class Mix {
  public:
    // The members are initialised in declaration order, and each size here is computed from the
    // ones before it, so the declarations must keep that order. The overhang is two bars of four
    // beats. At 44100 Hz, for example, 98 BPM gives 27000 samples a beat, so 16 bars make 1728000
    // samples plus 216000 of overhang. A new tempo or bar count changes the loop length, and with
    // it whether that is still a multiple of 1152.
    Mix(double bpm, int bars)
        : samplesPerBeat_(dsp::kRate * 60.0 / bpm),
          length_(static_cast<std::size_t>(std::lround(bars * 4 * samplesPerBeat_))),
          overhang_(static_cast<std::size_t>(std::lround(2 * 4 * samplesPerBeat_))),
          dry_{Signal(length_ + overhang_), Signal(length_ + overhang_)},
          send_(length_ + overhang_) {}

    // Turns a length in beats into the seconds the voices expect; at 120 BPM a beat is 0.5 s.
    double beatSeconds() const { return samplesPerBeat_ / dsp::kRate; }

    // pan -1 left .. 1 right, constant power; send is the share that goes to the room.
    void add(const Signal& sound, double beat, double gain, double pan = 0, double send = 0.15) {
        // The beat must not be negative, because the result is converted to an unsigned index.
        // Rounding from the absolute beat keeps errors from building up over the bars.
        const auto start = static_cast<std::size_t>(std::lround(beat * samplesPerBeat_));
        // Maps pan to an angle from 0 to a quarter turn, so the squares of the two gains always
        // add up to the square of gain. Centre gives 0.707 on both sides; pan -0.35 gives about
        // 0.87 left and 0.49 right.
        const double angle = (pan + 1) * std::numbers::pi / 4;
        const auto left = static_cast<float>(gain * std::cos(angle));
        const auto right = static_cast<float>(gain * std::sin(angle));
        // The send is mono and ignores pan, so a note panned hard still reaches both sides of the
        // room.
        const auto wet = static_cast<float>(gain * send);
        // A sound may ring past the last bar into the overhang; whatever would go beyond that is
        // cut.
        for (std::size_t i = 0; i < sound.size() && start + i < send_.size(); ++i) {
            dry_.left[start + i] += left * sound[i];
            dry_.right[start + i] += right * sound[i];
            send_[start + i] += wet * sound[i];
        }
    }

    // Room, loop fold, then level.
    Stereo finish(double roomSeconds) {
        // Both sides are fed the same mono send, and only the second argument sets the two rooms
        // apart.
        dsp::Reverb leftRoom(roomSeconds, 0);
        dsp::Reverb rightRoom(roomSeconds, 23);
        // The room hears the folded take twice and only the second pass is kept, so the start
        // of the loop already carries the tail of its end.
        fold(send_);
        // The first pass only fills the reverbs' internal state and its output is dropped. Both
        // passes must use the same two reverb objects, or the tail would be lost at the loop
        // point.
        for (int pass = 0; pass < 2; ++pass) {
            for (std::size_t i = 0; i < length_; ++i) {
                const double l = leftRoom.process(send_[i]);
                const double r = rightRoom.process(send_[i]);
                if (pass == 1) {
                    dry_.left[i] += static_cast<float>(l);
                    dry_.right[i] += static_cast<float>(r);
                }
            }
        }
        // The dry signal must be folded before it is cut to length_, since the overhang holds the
        // tails of the last bars. Levelling comes last so that it measures exactly what will be
        // heard, room and folded tails included.
        fold(dry_.left);
        fold(dry_.right);
        dry_.left.resize(length_);
        dry_.right.resize(length_);
        level();
        // Moves the buffers out, leaving this Mix without its dry signal.
        return std::move(dry_);
    }

  private:
    // Adds the overhang onto the first two bars and clears it. The signal must still have its full
    // length_ + overhang_ samples, and the loop must last at least two bars, or the two ranges
    // would overlap.
    void fold(Signal& signal) const {
        for (std::size_t i = 0; i < overhang_; ++i) {
            signal[i] += signal[length_ + i];
            signal[length_ + i] = 0;
        }
    }

    // To -16 LUFS, unless that would take a peak past -1 dBFS.
    void level() {
        float peak = 0;
        for (std::size_t i = 0; i < length_; ++i) {
            peak = std::max({peak, std::abs(dry_.left[i]), std::abs(dry_.right[i])});
        }
        // A silent mix has no peak to divide by, so it is left as it is.
        if (peak <= 0) {
            return;
        }
        const double loudness = dsp::integratedLoudness(dry_.left, dry_.right);
        // The smaller gain wins. A mix at -20 LUFS wants +4 dB, a factor of about 1.58; with a
        // peak of 0.5 the ceiling allows 1.78 and the mix gets its 1.58, but with a peak of 0.8 it
        // is held to about 1.11.
        const double gain = std::min(dsp::dbToGain(-16 - loudness), dsp::dbToGain(-1) / peak);
        for (std::size_t i = 0; i < length_; ++i) {
            dry_.left[i] = static_cast<float>(dry_.left[i] * gain);
            dry_.right[i] = static_cast<float>(dry_.right[i] * gain);
        }
    }

    double samplesPerBeat_;
    std::size_t length_;
    std::size_t overhang_;
    Stereo dry_;
    Signal send_;
};

// The bass is kept apart from the tones because different voices play them. Several chords leave
// the root out of the tones and need the bass to complete them.
struct Chord {
    int bass;                // MIDI
    std::vector<int> tones;  // MIDI, low to high
};

// The length is in beats and matters only for the flute and whistle parts; the marimba and
// glockenspiel are given fixed times instead.
struct Note {
    double beat;  // within the bar
    double length;
    int midi;
};

// Gives each noisy or plucked hit a seed that depends only on its place, so every run uses the
// same seeds. Bar 2, eighth 3, salt 1 gives 15838 + 8928 + 1009 + 1 = 25776. Each part has its own
// salt so that hits at the same spot differ, and the final 1 keeps the seed above zero even when
// all arguments are zero.
std::uint32_t seedOf(int bar, double beat, int salt) {
    return static_cast<std::uint32_t>(bar * 7919 + static_cast<int>(beat * 96) * 31 + salt * 1009 +
                                      1);
}

}  // namespace

// Four passes of a four-bar progression, with the tune joining on the second pass.
Stereo menu() {
    constexpr int kBars = 16;
    Mix mix(98, kBars);
    const double beat = mix.beatSeconds();
    const Chord fmaj7{41, {57, 60, 64, 65}};
    const Chord dm9{38, {53, 57, 60, 64}};
    const Chord bbmaj7{34, {57, 58, 62, 65}};
    const Chord c7sus4{36, {55, 58, 60, 65}};
    const Chord progression[4] = {fmaj7, dm9, bbmaj7, c7sus4};
    // A pentatonic marimba tune over bars 5-16, four bars that come back varied.
    const std::vector<Note> tune[4] = {
        {{0, 0.5, 72}, {0.5, 0.5, 74}, {1, 1, 77}, {2, 0.5, 74}, {2.5, 0.5, 72}, {3, 1, 69}},
        {{0, 1, 67}, {1, 0.5, 69}, {1.5, 1, 72}, {2.5, 0.5, 74}, {3, 1, 72}},
        {{0, 0.5, 74}, {0.5, 0.5, 72}, {1, 1, 69}, {2, 1, 67}, {3, 1, 65}},
        {{0, 1, 67}, {1, 1, 69}, {2, 1.5, 72}},
    };
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = progression[bar % 4];
        const double at = bar * 4.0;
        for (int tone : chord.tones) {
            mix.add(voice::sawPad(noteFrequency(tone), 4 * beat), at, 0.05, 0, 0.35);
        }
        // Piano: a gentle push on one and the and of two.
        for (const auto& [offset, length] : {std::pair{0.0, 1.5}, {1.5, 2.0}}) {
            for (std::size_t k = 0; k < chord.tones.size(); ++k) {
                // Spreads the four chord tones from -0.3 to 0.3, low notes to the left.
                const double pan = -0.3 + 0.2 * static_cast<double>(k);
                mix.add(voice::electricPiano(noteFrequency(chord.tones[k] + 12), length * beat,
                                             offset == 0 ? 1.0 : 0.8),
                        at + offset, 0.06, pan, 0.25);
            }
        }
        // The bass walks root, fifth, octave on beats one, three and four.
        mix.add(voice::sineBass(noteFrequency(chord.bass), 1.5 * beat), at, 0.35);
        mix.add(voice::sineBass(noteFrequency(chord.bass + 7), 0.9 * beat), at + 2, 0.3);
        mix.add(voice::sineBass(noteFrequency(chord.bass + 12), 0.4 * beat), at + 3, 0.25);
        mix.add(voice::kick(), at, 0.5, 0, 0.05);
        mix.add(voice::kick(), at + 2, 0.45, 0, 0.05);
        mix.add(voice::rim(), at + 1, 0.18, 0.2);
        mix.add(voice::rim(), at + 3, 0.18, 0.2);
        // The last bar leaves out its final off-beat shaker, a small breath before the loop starts
        // again.
        const bool last = bar == kBars - 1;
        for (int eighth = 0; eighth < (last ? 7 : 8); ++eighth) {
            const double swing = eighth % 2 == 1 ? 0.08 : 0;  // lazy off-beats
            mix.add(voice::shaker(seedOf(bar, eighth, 1)), at + eighth * 0.5 + swing,
                    eighth % 2 == 1 ? 0.12 : 0.08, 0.45, 0.1);
        }
        if (bar >= 4) {
            for (const Note& note : tune[bar % 4]) {
                // The last four bars repeat the tune an octave higher.
                const int lift = bar >= 12 ? 12 : 0;
                mix.add(voice::marimba(noteFrequency(note.midi + lift), 0.9), at + note.beat, 0.18,
                        -0.25, 0.3);
            }
        }
    }
    return mix.finish(1.6);
}

// Three passes of an eight-bar progression, with arpeggios running through all of them.
Stereo game() {
    constexpr int kBars = 24;
    Mix mix(105, kBars);
    const double beat = mix.beatSeconds();
    const Chord dm9{38, {50, 57, 60, 64, 65}};
    const Chord g9{43, {55, 59, 62, 65, 69}};
    const Chord fmaj7{41, {53, 57, 60, 64, 67}};
    const Chord em7{40, {52, 55, 59, 62, 64}};
    const Chord am9{45, {57, 60, 64, 67, 71}};
    const Chord g6{43, {55, 59, 62, 64, 67}};
    const Chord progression[8] = {dm9, g9, dm9, g9, fmaj7, em7, am9, g6};
    // The flute answers the arpeggios on the second and third pass.
    const std::vector<Note> counterLine[8] = {
        {{0, 2, 69}, {2, 2, 72}}, {{0, 3, 71}, {3, 1, 69}}, {{0, 2, 65}, {2, 2, 64}}, {{0, 4, 62}},
        {{0, 2, 64}, {2, 2, 67}}, {{0, 3, 67}, {3, 1, 64}}, {{0, 2, 72}, {2, 2, 71}}, {{0, 4, 69}},
    };
    // Indexes into the chord tones, reaching 4, so every chord in this piece needs five tones. On
    // the first chord it plays 62, 72, 69, 76, 72, 77, 76, 69 once the octave is added.
    const int pattern[8] = {0, 2, 1, 3, 2, 4, 3, 1};
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = progression[bar % 8];
        const double at = bar * 4.0;
        for (int tone : chord.tones) {
            mix.add(voice::trianglePad(noteFrequency(tone), 4 * beat), at, 0.06, 0, 0.3);
        }
        for (int eighth = 0; eighth < 8; ++eighth) {
            const int tone = chord.tones[static_cast<std::size_t>(pattern[eighth])] + 12;
            const double pan = eighth % 2 == 0 ? -0.35 : 0.35;
            mix.add(voice::pluckedString(noteFrequency(tone), 1.2, 0.35, seedOf(bar, eighth, 2)),
                    at + eighth * 0.5, eighth % 4 == 0 ? 0.32 : 0.24, pan, 0.25);
        }
        // No send at all, which keeps the long low notes out of the room.
        mix.add(voice::sineBass(noteFrequency(chord.bass), 3.5 * beat), at, 0.4, 0, 0);
        // The hats rest for the first half of the third pass, bars 17 to 20.
        const bool drumsOut = bar >= 16 && bar < 20;
        if (!drumsOut) {
            const bool last = bar == kBars - 1;
            for (int eighth = 1; eighth < (last ? 7 : 8); eighth += 2) {
                mix.add(voice::hat(seedOf(bar, eighth, 3)), at + eighth * 0.5, 0.07, 0.3, 0.1);
            }
        }
        if (bar >= 8) {
            for (const Note& note : counterLine[bar % 8]) {
                // Sounding for 95% of the written length leaves a short gap between notes: two
                // beats last about 1.09 s instead of 1.14 s.
                mix.add(voice::flute(noteFrequency(note.midi + 12), note.length * beat * 0.95),
                        at + note.beat, 0.09, -0.15, 0.35);
            }
        }
    }
    return mix.finish(1.8);
}

Stereo result() {
    constexpr int kBars = 16;
    Mix mix(120, kBars);
    const double beat = mix.beatSeconds();
    const Chord c{36, {60, 64, 67}};
    const Chord am7{45, {60, 64, 67}};
    const Chord dm7{38, {60, 65, 69}};
    const Chord g7{43, {59, 62, 65}};
    const Chord f{41, {60, 65, 69}};
    const Chord g{43, {59, 62, 67}};
    const Chord em7{40, {59, 62, 67}};
    const Chord a7{45, {61, 64, 67}};
    // Per bar, the chord of each half.
    const std::pair<Chord, Chord> bars[16] = {
        {c, c}, {am7, am7}, {dm7, dm7}, {g7, g7},  {c, c}, {am7, am7}, {dm7, dm7}, {g7, g7},
        {f, f}, {g, g},     {em7, a7},  {dm7, g7}, {f, f}, {g, g},     {em7, a7},  {dm7, g7},
    };
    const std::vector<Note> tune[8] = {
        {{0, 1, 76}, {1, 1, 79}, {2, 1, 84}, {3, 1, 79}},
        {{0, 1, 81}, {1, 0.5, 79}, {1.5, 0.5, 76}, {2, 1, 72}, {3, 1, 76}},
        {{0, 1, 77}, {1, 1, 81}, {2, 1, 74}, {3, 1, 77}},
        {{0, 0.5, 79}, {0.5, 0.5, 77}, {1, 1, 74}, {2, 1, 71}, {3, 1, 74}},
        {{0, 1, 76}, {1, 1, 79}, {2, 1, 84}, {3, 0.5, 86}, {3.5, 0.5, 84}},
        {{0, 1, 81}, {1, 1, 84}, {2, 1, 79}, {3, 1, 76}},
        {{0, 1, 77}, {1, 0.5, 76}, {1.5, 0.5, 74}, {2, 1, 72}, {3, 1, 74}},
        {{0, 1, 79}, {1, 1, 83}, {2, 2, 86}},
    };
    const std::vector<Note> lead[4] = {
        {{0, 1.5, 81}, {1.5, 0.5, 79}, {2, 2, 77}},
        {{0, 1.5, 83}, {1.5, 0.5, 81}, {2, 2, 79}},
        {{0, 1, 79}, {1, 1, 76}, {2, 1, 79}, {3, 1, 76}},
        {{0, 2, 77}, {2, 1, 74}, {3, 1, 71}},
    };
    for (int bar = 0; bar < kBars; ++bar) {
        const double at = bar * 4.0;
        const bool last = bar == kBars - 1;
        for (int half = 0; half < 2; ++half) {
            const Chord& chord = half == 0 ? bars[bar].first : bars[bar].second;
            const double start = at + 2 * half;
            // Pizzicato bass: root, fifth on the beats of each half bar.
            mix.add(
                voice::pluckedString(noteFrequency(chord.bass), 0.6, 0.15, seedOf(bar, half, 4)),
                start, 0.5, 0, 0.05);
            // A salt different from the root's, so the two plucks do not share a seed.
            mix.add(voice::pluckedString(noteFrequency(chord.bass + 7), 0.6, 0.15,
                                         seedOf(bar, half, 5)),
                    start + 1, 0.4, 0, 0.05);
            // Brass on the off-beats, resting on the loop's very last eighth.
            for (double offbeat : {0.5, 1.5}) {
                // Comparing doubles for equality works here because 1.5 is exact and comes
                // straight from the list.
                if (last && half == 1 && offbeat == 1.5) {
                    continue;
                }
                for (int tone : chord.tones) {
                    mix.add(voice::brassStab(noteFrequency(tone), 0.22 * beat), start + offbeat,
                            0.06, 0.3, 0.2);
                }
            }
        }
        mix.add(voice::clap(seedOf(bar, 1, 6)), at + 1, 0.22, -0.1, 0.25);
        mix.add(voice::clap(seedOf(bar, 3, 6)), at + 3, 0.22, -0.1, 0.25);
        // The glockenspiel drops to half its gain when the whistle enters at bar 9, so the lead
        // stands out above the repeated tune.
        const double glockGain = bar < 8 ? 0.2 : 0.1;
        for (const Note& note : tune[bar % 8]) {
            mix.add(voice::glockenspiel(noteFrequency(note.midi), 1.0), at + note.beat, glockGain,
                    -0.35, 0.3);
        }
        if (bar >= 8) {
            // The lead's four bars fit the chords of bars 9 to 12, which bars 13 to 16 repeat.
            for (const Note& note : lead[bar % 4]) {
                mix.add(voice::whistle(noteFrequency(note.midi), note.length * beat * 0.9),
                        at + note.beat, 0.12, 0.15, 0.3);
            }
        }
    }
    return mix.finish(1.2);
}

}  // namespace assetgen::music
