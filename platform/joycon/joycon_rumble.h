#pragma once
// How a rumble given as the Joy-Con's two frequency bands and one amplitude becomes SDL's two motor
// intensities (docs/joycon.md). SDL drives both of the Joy-Con's bands at fixed pitches, so a requested
// frequency can only decide how the amplitude is shared between the low and the high motor: at or below
// 160 Hz (the centre of the low band) a tone is all low motor, at or above 320 Hz (the centre of the high
// band) all high motor, and in between it crosses over on a logarithmic scale. Each motor takes the larger
// share of the two tones, times the amplitude.
#include "platform/joycon/joycon_device.h"

namespace mox {

inline constexpr double kRumbleLowBandHz = 160;
inline constexpr double kRumbleHighBandHz = 320;

// AMPLITUDE is clamped to 0..1; any frequency is accepted.
MotorIntensities RumbleToMotors(double lowFrequency, double highFrequency, double amplitude);

}  // namespace mox
