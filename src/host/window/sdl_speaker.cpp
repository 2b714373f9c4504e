// The speaker on the sound device. The device asks for samples on its own thread; they are made
// a fixed lead behind the machine clock, so that a tone started "now" is still ahead of the
// samples being made and plays whole. The sample count keeps the time between requests; the
// small drift of a sound card's own crystal is drawn back a little at each request, too little
// to hear, and a large one (a stalled device) is put right at once.
#include "host/window/sdl_speaker.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace vesk {
namespace {
constexpr int kWantedRate = 44100;
constexpr int kBufferSamples = 512;          // about 12 ms: the device's request size
constexpr double kLeadUs = 40000;            // more than two requests apart
constexpr double kResyncUs = 60000;
constexpr double kSlew = 0.01;               // the share of the drift taken back per request
constexpr double kLeadMarginUs = 3000;
}  // namespace

SdlSpeaker::SdlSpeaker(const RunClock& clock) : clock_(clock), wave_(kWantedRate) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;  // no sound: the PC is silent
  SDL_AudioSpec want{}, have{};
  want.freq = kWantedRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = kBufferSamples;
  want.callback = &SdlSpeaker::fill;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  sample_rate_ = have.freq;
  min_lead_us_ = have.samples * 1e6 / have.freq + kLeadMarginUs;
  SDL_PauseAudioDevice(device_, 0);
}

SdlSpeaker::~SdlSpeaker() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSpeaker::start(double hertz, uint64_t start_us, uint64_t end_us) {
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  wave_.start(hertz, start_us, end_us);
  SDL_UnlockAudioDevice(device_);
}

void SdlSpeaker::stop(uint64_t at_us) {
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  wave_.stop(at_us);
  SDL_UnlockAudioDevice(device_);
}

void SdlSpeaker::set_muted(bool muted) {
  muted_ = muted;
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  wave_.set_muted(muted);
  SDL_UnlockAudioDevice(device_);
}

void SdlSpeaker::fill(void* self, uint8_t* stream, int bytes) {
  static_cast<SdlSpeaker*>(self)->fill_samples(reinterpret_cast<int16_t*>(stream), bytes / int(sizeof(int16_t)));
}

void SdlSpeaker::fill_samples(int16_t* out, int count) {
  const double now = double(clock_.now_us());
  const double due = now - kLeadUs;
  if (!cursor_set_ || std::fabs(due - cursor_us_) > kResyncUs) {
    cursor_us_ = due;
    cursor_set_ = true;
  } else {
    cursor_us_ += (due - cursor_us_) * kSlew;
  }
  // Never nearer the clock than one request: a tone the machine starts while this buffer is
  // being made is still ahead of its last sample.
  cursor_us_ = std::min(cursor_us_, now - min_lead_us_);
  wave_.render(out, size_t(count), cursor_us_);
  cursor_us_ += count * 1e6 / sample_rate_;
}

}  // namespace vesk
