'use strict';
// The game's synthesized sounds through Web Audio. Browsers let a page make
// sound only after a touch: until then effects are dropped and music that
// loops waits for the first touch.
class TesseraSound {
  static FOREVER = 2147483647;

  constructor() {
    this.samples = new Map();   // name -> { data: Int16Array, rate }
    this.buffers = new Map();   // name -> AudioBuffer, made once there is a context
    this.playing = new Set();
    this.waitingMusic = null;
    this.context = null;
    this.nextChannel = 0;
  }

  add(name, data, rate) {
    this.samples.set(name, { data, rate });
  }

  unlock() {
    if (!this.context) {
      const Context = self.AudioContext || self.webkitAudioContext;
      if (!Context) return;
      this.context = new Context();
    }
    if (this.context.state === 'suspended') this.context.resume();
    if (this.waitingMusic) {
      const { name, loops } = this.waitingMusic;
      this.waitingMusic = null;
      this.start(name, loops);
    }
  }

  buffer(name) {
    if (this.buffers.has(name)) return this.buffers.get(name);
    const sound = this.samples.get(name);
    if (!sound || sound.data.length === 0) return null;
    const buffer = this.context.createBuffer(1, sound.data.length, sound.rate);
    const channel = buffer.getChannelData(0);
    for (let i = 0; i < sound.data.length; ++i) channel[i] = sound.data[i] / 32768;
    this.buffers.set(name, buffer);
    return buffer;
  }

  play(name, loops) {
    const channel = this.nextChannel++;
    if (!this.context || this.context.state !== 'running') {
      if (loops > 0) this.waitingMusic = { name, loops };
      return channel;
    }
    this.start(name, loops);
    return channel;
  }

  start(name, loops) {
    const buffer = this.buffer(name);
    if (!buffer) return;
    const source = this.context.createBufferSource();
    source.buffer = buffer;
    source.connect(this.context.destination);
    source.loop = loops > 0;
    source.onended = () => this.playing.delete(source);
    this.playing.add(source);
    source.start();
    if (loops > 0 && loops !== TesseraSound.FOREVER) source.stop(this.context.currentTime + buffer.duration * (loops + 1));
  }

  stopAll() {
    this.waitingMusic = null;
    for (const source of this.playing) source.stop();
    this.playing.clear();
  }

  // The page is hidden or shown again: sound stops and goes on with it.
  setShown(shown) {
    if (!this.context) return;
    if (shown) this.context.resume();
    else this.context.suspend();
  }
}
