// The speaker on the sound device, opened for tones and closed after silence.
#include "host/window/sdl_speaker.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace vesk {
namespace {
constexpr int kWantedRate = 44100;
constexpr int kBufferSamples = 512;  // about 12 ms: the device's request size

// The sound library and the system's sound layers below it write their own complaints to
// standard error while a device is looked for (eight lines from ALSA on a machine without a
// sound card); the user gets one line from vesk instead. Standard error goes into a pipe that
// is emptied and thrown away; a full pipe drops the rest rather than blocking.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    int ends[2];
    if (pipe(ends) != 0) return;
    saved_ = dup(STDERR_FILENO);
    if (saved_ < 0 || fcntl(ends[1], F_SETFL, O_NONBLOCK) != 0 || dup2(ends[1], STDERR_FILENO) < 0) {
      if (saved_ >= 0) close(saved_);
      saved_ = -1;
      close(ends[0]);
      close(ends[1]);
      return;
    }
    close(ends[1]);
    read_end_ = ends[0];
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    close(read_end_);  // what the pipe holds goes with it
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1, read_end_ = -1;
};
}  // namespace

SdlSpeaker::SdlSpeaker(const RunClock& clock) : clock_(clock), feed_(kWantedRate) {
  // Opened at once, to say at the start whether the run has sound; closed by the first look
  // after a while of silence.
  open(clock_.now_us());
}

SdlSpeaker::~SdlSpeaker() { close(); }

bool SdlSpeaker::open(uint64_t tone_start_us) {
  if (device_ != 0) return true;
  if (silent_) return false;
  std::string why;
  {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      why = SDL_GetError();
    } else {
      SDL_AudioSpec want{}, have{};
      want.freq = kWantedRate;
      want.format = AUDIO_S16SYS;
      want.channels = 1;
      want.samples = kBufferSamples;
      want.callback = &SdlSpeaker::fill;
      want.userdata = this;
      // No changes allowed: SDL converts to what the device takes, so the rate stays ours.
      device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
      if (device_ == 0) {
        why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
      } else {
        feed_.opened(have.samples, tone_start_us);
      }
    }
  }
  if (device_ == 0) {
    silent_ = true;
    std::fprintf(stderr, "vesk: no sound device (%s); running silent\n", why.empty() ? "none found" : why.c_str());
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlSpeaker::close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  // The audio system keeps threads of its own (one looks for new devices ten times a second):
  // it goes too, and starts again with the next tone.
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSpeaker::close_when_silent() {
  if (device_ != 0 && feed_.may_close(clock_.now_us())) close();
}

void SdlSpeaker::start(double hertz, uint64_t start_us, uint64_t end_us) {
  if (device_ == 0) {
    feed_.start(hertz, start_us, end_us);
    if (!muted_) open(start_us);
    return;
  }
  SDL_LockAudioDevice(device_);
  feed_.start(hertz, start_us, end_us);
  SDL_UnlockAudioDevice(device_);
}

void SdlSpeaker::stop(uint64_t at_us) {
  if (device_ == 0) {
    feed_.stop(at_us);
    return;
  }
  SDL_LockAudioDevice(device_);
  feed_.stop(at_us);
  SDL_UnlockAudioDevice(device_);
}

void SdlSpeaker::set_muted(bool muted) {
  muted_ = muted;
  if (device_ == 0) {
    feed_.set_muted(muted);
    return;
  }
  SDL_LockAudioDevice(device_);
  feed_.set_muted(muted);
  SDL_UnlockAudioDevice(device_);
}

void SdlSpeaker::fill(void* self, uint8_t* stream, int bytes) {
  auto* speaker = static_cast<SdlSpeaker*>(self);
  speaker->feed_.fill(reinterpret_cast<int16_t*>(stream), size_t(bytes) / sizeof(int16_t), speaker->clock_.now_us());
}

}  // namespace vesk
