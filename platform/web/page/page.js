// The page's side of the device: the canvas that shows the device screen with the phone's
// keypad below it, the input queue the program takes its input from, the waits it yields to
// the browser in, and the sounds. The program reaches this through Module.tanvorellPage
// (platform/web/web_backend.cpp); the tests read its counters.
'use strict';

(function () {
  const kKeypadHeight = 156;  // rows of the keypad below the screen, as the device draws it
  const kDefaultWidth = 176;
  const kDefaultHeight = 220;
  const kStoreItem = 'tanvorell-store';

  // The phone's keys, numbered as the device's keypad numbers them.
  const Key = {
    SoftLeft: 0, Up: 1, SoftRight: 2, Left: 3, Action: 4, Right: 5, Down: 6, Back: 7,
    Digit1: 8, Star: 17, Digit0: 18, Pound: 19,
  };
  // The kinds of queued events, as web_input.h numbers them.
  const Event = {
    KeyDown: 1, KeyUp: 2, Type: 3, AltSlash: 4, PointerDown: 5, PointerUp: 6, PointerMove: 7,
    PointerLeave: 8, FocusLost: 9, Close: 10,
  };
  const kCursors = { 32512: 'default', 32514: 'wait', 32649: 'pointer' };

  const canvas = document.getElementById('device');
  // Pixels are put and read (by the tests) whole; the browser scales the canvas when it shows it.
  const drawing = canvas.getContext('2d', { alpha: false, willReadFrequently: true });
  const params = new URLSearchParams(location.search);
  const chinese = (params.get('lang') || navigator.language || '').toLowerCase().startsWith('zh');
  document.documentElement.lang = chinese ? 'zh' : 'en';

  const queue = [];
  let wakeProgram = null;   // ends the program's wait for input
  let endSleep = null;      // ends the program's deliberate wait, when the page goes away
  let closing = false;
  const heldKeys = new Map();  // KeyboardEvent.code -> the phone's key it pressed
  let audio = null;
  const waves = new Map();     // wave data's address -> its decoded AudioBuffer
  let playing = null;

  const page = {
    queued: 0,        // events put in the queue
    taken: 0,         // events the program has taken
    idle: false,      // the program waits for input with nothing queued
    sleeping: false,  // the program is in one of its deliberate waits
    waves: 0,         // waves played through Web Audio
    waitPictures: null,  // when an array, what the screen shows as each deliberate wait starts
    screenWidth: 0,   // the device screen's size, at the top of the canvas
    screenHeight: 0,
    frames: 0,        // pictures put on the canvas
    firstShownAt: 0,  // performance.now() as the first is put on the canvas
    firstFrameAt: 0,  // and as the browser draws its frame
    inputAt: 0,       // the last key or press, by its event's time stamp
    inputFrameAt: 0,  // the frame drawn first after a picture that followed it
    ended: null,      // the program's exit code once it has ended
  };

  let awaitingInputFrame = false;

  // For the figures: the time from a key or a press to the frame that first shows its effect.
  function noteInput(event) {
    page.inputAt = event.timeStamp;
    page.inputFrameAt = 0;
  }

  function push(kind, first = 0, second = 0, third = 0) {
    if (page.ended !== null) return;
    // Pointer moves come faster than any screen needs them: the latest stands for the others.
    const last = queue[queue.length - 1];
    if (kind === Event.PointerMove && last && last[0] === Event.PointerMove) {
      last[1] = first;
      last[2] = second;
    } else {
      queue.push([kind, first, second, third]);
      page.queued += 1;
    }
    page.idle = false;
    if (wakeProgram) wakeProgram();
  }

  // The screen's size from ?screen=WxH, else the device's own.
  function screenSize() {
    const match = /^(\d{2,4})x(\d{2,4})$/.exec(params.get('screen') || '');
    return match ? [Number(match[1]), Number(match[2])] : [kDefaultWidth, kDefaultHeight];
  }

  // The largest whole number of the display's pixels per device pixel that fits the window,
  // so that every device pixel is a crisp square.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const across = Math.floor((window.innerWidth * ratio) / canvas.width);
    const down = Math.floor((window.innerHeight * ratio) / canvas.height);
    const scale = Math.max(1, Math.min(across, down));
    canvas.style.width = (canvas.width * scale) / ratio + 'px';
    canvas.style.height = (canvas.height * scale) / ratio + 'px';
  }

  function startAudio() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    if (!audio) {
      try {
        audio = new Context();
      } catch (error) {
        audio = null;
        return;
      }
    }
    if (audio.state === 'suspended') audio.resume().catch(() => {});
  }

  // A RIFF WAVE file of 8- or 16-bit PCM as an AudioBuffer; null when it is not one.
  function decodeWave(bytes) {
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    const tag = (at) => String.fromCharCode(bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]);
    if (bytes.length < 12 || tag(0) !== 'RIFF' || tag(8) !== 'WAVE') return null;
    let format = null;
    for (let at = 12; at + 8 <= bytes.length;) {
      const size = view.getUint32(at + 4, true);
      const body = at + 8;
      if (body + size > bytes.length) return null;
      if (tag(at) === 'fmt ' && size >= 16) {
        format = {
          code: view.getUint16(body, true), channels: view.getUint16(body + 2, true),
          rate: view.getUint32(body + 4, true), bits: view.getUint16(body + 14, true),
        };
      } else if (tag(at) === 'data' && format) {
        if (format.code !== 1 || format.channels < 1 || format.rate < 3000 ||
            (format.bits !== 8 && format.bits !== 16)) {
          return null;
        }
        const step = (format.bits / 8) * format.channels;
        const frames = Math.floor(size / step);
        if (frames === 0) return null;
        const buffer = audio.createBuffer(format.channels, frames, format.rate);
        for (let channel = 0; channel < format.channels; ++channel) {
          const samples = buffer.getChannelData(channel);
          for (let i = 0; i < frames; ++i) {
            const at16 = body + i * step + channel * (format.bits / 8);
            samples[i] = format.bits === 16 ? view.getInt16(at16, true) / 32768
                                            : (bytes[at16] - 128) / 128;
          }
        }
        return buffer;
      }
      at = body + size + (size & 1);
    }
    return null;
  }

  function play(source) {
    if (playing) {
      try { playing.stop(); } catch (error) { /* already ended */ }
    }
    source.connect(audio.destination);
    source.start();
    playing = source;
  }

  // What the program calls (platform/web/web_backend.cpp and web_device_main.cpp).
  const deviceSide = {
    settings(heap, at) {
      const [width, height] = screenSize();
      heap[at] = width;
      heap[at + 1] = height;
      heap[at + 2] = chinese ? 2 : 1;
      canvas.width = page.screenWidth = width;
      canvas.height = height + kKeypadHeight;
      page.screenHeight = height;
      fit();
    },
    takeEvent(heap, at) {
      const event = queue.shift();
      if (!event) return 0;
      page.taken += 1;
      for (let i = 0; i < 4; ++i) heap[at + i] = event[i];
      return 1;
    },
    waitForInput(milliseconds) {
      if (queue.length > 0 || closing) return Promise.resolve();
      page.idle = true;
      return new Promise((resolve) => {
        const timer = setTimeout(() => wakeProgram(), milliseconds);
        wakeProgram = () => {
          clearTimeout(timer);
          wakeProgram = null;
          page.idle = false;
          resolve();
        };
      });
    },
    sleep(milliseconds) {
      if (closing) return Promise.resolve();
      page.sleeping = true;
      if (page.waitPictures) {
        page.waitPictures.push(drawing.getImageData(0, 0, page.screenWidth, page.screenHeight));
      }
      return new Promise((resolve) => {
        const timer = setTimeout(() => endSleep(), milliseconds);
        endSleep = () => {
          clearTimeout(timer);
          endSleep = null;
          page.sleeping = false;
          resolve();
        };
      });
    },
    show(heap, at, width, top, height) {
      const pixels = new Uint8ClampedArray(heap.buffer, at, width * height * 4);
      drawing.putImageData(new ImageData(pixels, width, height), 0, top);
      page.frames += 1;
      if (page.firstShownAt === 0) {
        page.firstShownAt = performance.now();
        requestAnimationFrame(() => { page.firstFrameAt = performance.now(); });
      }
      if (page.inputAt !== 0 && !awaitingInputFrame && page.inputFrameAt === 0) {
        awaitingInputFrame = true;
        requestAnimationFrame(() => {
          awaitingInputFrame = false;
          page.inputFrameAt = performance.now();
        });
      }
    },
    playWave(heap, at, size) {
      if (!audio || audio.state !== 'running') return false;
      let buffer = waves.get(at);
      if (buffer === undefined) {
        buffer = decodeWave(heap.slice(at, at + size));
        waves.set(at, buffer);
      }
      if (!buffer) return false;
      const source = audio.createBufferSource();
      source.buffer = buffer;
      play(source);
      page.waves += 1;
      return true;
    },
    beep(warning) {  // warning: nonzero for the lower, longer tone
      if (!audio || audio.state !== 'running') return;
      const tone = audio.createOscillator();
      const gain = audio.createGain();
      const length = warning ? 0.16 : 0.08;
      const now = audio.currentTime;
      tone.frequency.value = warning ? 440 : 880;
      gain.gain.setValueAtTime(0.3, now);
      gain.gain.setValueAtTime(0.3, now + length - 0.005);
      gain.gain.linearRampToValueAtTime(0, now + length);
      tone.connect(gain);
      tone.stop(now + length);
      gain.connect(audio.destination);
      tone.start(now);
    },
    // The store's text (platform/web/web_store_medium.cpp) as one item of localStorage.
    readStore(heap, at, capacity) {
      let item;
      try {
        item = window.localStorage.getItem(kStoreItem);
      } catch (error) {
        return -2;
      }
      if (item === null) return -1;
      const bytes = new TextEncoder().encode(item);
      if (bytes.length > capacity) return -3;
      heap.set(bytes, at);
      return bytes.length;
    },
    writeStore(heap, at, size) {
      try {
        window.localStorage.setItem(kStoreItem, new TextDecoder().decode(heap.subarray(at, at + size)));
        return 1;
      } catch (error) {
        return 0;
      }
    },
    keepStoreAside() {
      try {
        const storage = window.localStorage;
        const item = storage.getItem(kStoreItem);
        if (item === null) return 0;
        for (let n = 1; n < 1000; ++n) {
          const name = `${kStoreItem}.unreadable-${n}`;
          if (storage.getItem(name) !== null) continue;
          storage.setItem(name, item);
          storage.removeItem(kStoreItem);
          return n;
        }
      } catch (error) {
        // the storage is turned off or full: the text cannot be kept
      }
      return 0;
    },
    setCursor(shape) {
      canvas.style.cursor = kCursors[shape] || 'default';
    },
    raise() {
      window.focus();
      canvas.focus();
    },
    ended(code) {
      page.ended = code;
      page.idle = false;
      if (closing) return;
      // The trainer was quit from its menu: the page offers to start it again.
      document.getElementById('note-text').textContent =
          chinese ? '训练已结束。' : 'The trainer has ended.';
      const again = document.getElementById('note-again');
      again.textContent = chinese ? '重新开始' : 'Start again';
      again.hidden = false;
      again.onclick = () => location.reload();
      document.getElementById('note').hidden = false;
    },
  };

  // The keyboard as the phone's keys: the arrows, Enter or Space (the action key), Escape or
  // Backspace (Back), F1 and F2 (the soft keys), the digits, * and #; Alt+/ as a shortcut.
  function phoneKeyOf(event) {
    const digit = /^Numpad(\d)$/.exec(event.code);
    const key = digit ? digit[1] : event.key;
    switch (key) {
      case 'ArrowUp': return Key.Up;
      case 'ArrowDown': return Key.Down;
      case 'ArrowLeft': return Key.Left;
      case 'ArrowRight': return Key.Right;
      case 'Enter': case ' ': return Key.Action;
      case 'Escape': case 'Backspace': return Key.Back;
      case 'F1': return Key.SoftLeft;
      case 'F2': return Key.SoftRight;
      case '*': return Key.Star;
      case '#': return Key.Pound;
      case '0': return Key.Digit0;
      default:
        if (key.length === 1 && key >= '1' && key <= '9') return Key.Digit1 + (key.charCodeAt(0) - 49);
        return -1;
    }
  }

  window.addEventListener('keydown', (event) => {
    startAudio();
    noteInput(event);
    // The browser's own shortcuts (reload, tabs, zoom) stay the browser's.
    if (event.ctrlKey || event.metaKey) return;
    if (event.altKey) {
      if (event.key === '/' || event.code === 'Slash' || event.code === 'NumpadDivide') {
        event.preventDefault();
        if (!event.repeat) push(Event.AltSlash);
      }
      return;
    }
    const phoneKey = phoneKeyOf(event);
    if (phoneKey >= 0) {
      event.preventDefault();
      heldKeys.set(event.code, phoneKey);
      push(Event.KeyDown, phoneKey, event.repeat ? 1 : 0);
      return;
    }
    // Any other printable character is typed, as on the desktop.
    const character = event.key.codePointAt(0);
    if ([...event.key].length === 1 && character >= 0x20) {
      event.preventDefault();
      push(Event.Type, character);
    }
  });
  window.addEventListener('keyup', (event) => {
    const phoneKey = heldKeys.get(event.code);
    if (phoneKey === undefined) return;
    heldKeys.delete(event.code);
    event.preventDefault();
    push(Event.KeyUp, phoneKey);
  });
  window.addEventListener('blur', () => {
    heldKeys.clear();
    push(Event.FocusLost);
  });

  // The mouse and touch: on the screen the stylus, on the keypad its keys.
  function devicePixel(event) {
    const box = canvas.getBoundingClientRect();
    return [
      Math.floor(((event.clientX - box.left) * canvas.width) / box.width),
      Math.floor(((event.clientY - box.top) * canvas.height) / box.height),
    ];
  }
  canvas.addEventListener('pointerdown', (event) => {
    startAudio();
    noteInput(event);
    canvas.focus();
    event.preventDefault();
    if (event.button === 0) canvas.setPointerCapture(event.pointerId);
    push(Event.PointerDown, ...devicePixel(event), event.button);
  });
  canvas.addEventListener('pointerup', (event) => {
    event.preventDefault();
    push(Event.PointerUp, ...devicePixel(event), event.button);
  });
  canvas.addEventListener('pointermove', (event) => push(Event.PointerMove, ...devicePixel(event)));
  canvas.addEventListener('pointerleave', () => push(Event.PointerLeave));
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  window.addEventListener('resize', fit);

  // The page going away ends the program as closing the phone's window would: it closes what
  // is open and keeps its problem number in the store before the page is gone.
  window.addEventListener('pagehide', () => {
    closing = true;
    push(Event.Close);
    if (endSleep) endSleep();
  });
  // A page brought back from the browser's history has an ended program: start it again.
  window.addEventListener('pageshow', (event) => {
    if (event.persisted) location.reload();
  });

  window.tanvorellPage = page;
  window.Module = {
    tanvorellPage: deviceSide,
    canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: () => {
      document.getElementById('note-text').textContent =
          chinese ? '训练无法运行。' : 'The trainer cannot run in this browser.';
      document.getElementById('note').hidden = false;
    },
  };
})();
