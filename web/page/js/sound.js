// SPDX-License-Identifier: MIT
// The beep of every press of "=".
let audio = null;

// A short tone; the audio context starts on the pupil's first gesture, as
// browsers let sound start only from one.
export function startAudio() {
  if (!audio && window.AudioContext) {
    audio = new AudioContext();
  }
  if (audio && audio.state === 'suspended') {
    audio.resume();
  }
}

export function beep() {
  beep.count = (beep.count || 0) + 1;
  if (!audio) {
    return;
  }
  const tone = audio.createOscillator();
  const gain = audio.createGain();
  tone.frequency.value = 880;
  gain.gain.value = 0.1;
  tone.connect(gain).connect(audio.destination);
  const now = audio.currentTime;
  tone.start(now);
  tone.stop(now + 0.1);
}
