'use strict';
// The page around the game: loads the saved rows, the pictures and the font,
// starts the module, then feeds it frames, touches, keys and the page's
// visibility and network, and draws what it returns.
(() => {
  const canvas = document.getElementById('screen');
  const turnNotice = document.getElementById('turn');
  const problem = document.getElementById('problem');
  const parameters = new URLSearchParams(location.search);
  const manualClock = parameters.has('testclock');  // tests move the game's clock themselves
  const renderer = new TesseraRenderer(canvas);
  const sound = new TesseraSound();
  const stats = { navigationStart: performance.timeOrigin, firstFrameAt: null, frames: 0, frameMs: [] };
  window.tesseraStats = stats;
  window.tesseraPage = { renderer, sound, store: null };  // for the browser tests

  let game = null;        // the module once it runs
  let stage = { width: 800, height: 530 };  // the screen: the stage and the banner's strip
  let fit = { x: 0, y: 0, width: 800, height: 480, scale: 1 };
  let finger = null;      // the one pointer the game follows
  let firstTouchDone = false;

  function showProblem(text) {
    problem.querySelector('p').textContent = text;
    problem.hidden = false;
  }

  // The stage keeps its shape, as large as the screen allows, centred.
  function layout() {
    const ratio = window.devicePixelRatio || 1;
    const width = window.innerWidth, height = window.innerHeight;
    const scale = Math.min(width / stage.width, height / stage.height);
    const shownWidth = stage.width * scale, shownHeight = stage.height * scale;
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    canvas.style.left = '0px';
    canvas.style.top = '0px';
    canvas.width = Math.round(width * ratio);
    canvas.height = Math.round(height * ratio);
    fit = {
      x: ((width - shownWidth) / 2) * ratio,
      y: ((height - shownHeight) / 2) * ratio,
      width: shownWidth * ratio,
      height: shownHeight * ratio,
      scale: scale * ratio,
      cssScale: scale,
      cssX: (width - shownWidth) / 2,
      cssY: (height - shownHeight) / 2,
    };
    turnNotice.hidden = !(height > width);
  }

  function toStage(event) {
    const bounds = canvas.getBoundingClientRect();
    return [(event.clientX - bounds.left - fit.cssX) / fit.cssScale, (event.clientY - bounds.top - fit.cssY) / fit.cssScale];
  }

  function onFirstTouch() {
    if (firstTouchDone) return;
    firstTouchDone = true;
    sound.unlock();
    const root = document.documentElement;
    if (root.requestFullscreen && !document.fullscreenElement && !parameters.has('nofullscreen')) {
      root.requestFullscreen({ navigationUI: 'hide' })
        .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape'))
        .catch(() => {});
    }
  }

  function listenToInput() {
    canvas.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      onFirstTouch();
      sound.unlock();
      if (!game || finger !== null) return;
      finger = event.pointerId;
      canvas.setPointerCapture && canvas.setPointerCapture(event.pointerId);
      game._tessera_web_press(...toStage(event));
    });
    canvas.addEventListener('pointermove', (event) => {
      if (!game) return;
      const at = toStage(event);
      if (event.pointerId === finger) game._tessera_web_move(...at);
      if (event.pointerType === 'mouse') canvas.style.cursor = game._tessera_web_hand_at(...at) ? 'pointer' : 'default';
    });
    const lift = (event, cancelled) => {
      if (!game || event.pointerId !== finger) return;
      finger = null;
      if (cancelled) game._tessera_web_release(-1, -1);
      else game._tessera_web_release(...toStage(event));
    };
    canvas.addEventListener('pointerup', (event) => lift(event, false));
    canvas.addEventListener('pointercancel', (event) => lift(event, true));
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());
    document.addEventListener('dblclick', (event) => event.preventDefault());
    window.addEventListener('keydown', (event) => {
      if (game && event.key === 'Escape' && !event.repeat) game._tessera_web_back_key();
    });
  }

  function setShown(shown) {
    sound.setShown(shown);
    if (!shown) finger = null;
    if (game) game._tessera_web_shown(shown ? 1 : 0);
  }

  function listenToPage() {
    document.addEventListener('visibilitychange', () => setShown(document.visibilityState === 'visible'));
    window.addEventListener('pagehide', () => setShown(false));
    window.addEventListener('pageshow', () => setShown(document.visibilityState === 'visible'));
    window.addEventListener('online', () => game && game._tessera_web_network_changed());
    window.addEventListener('offline', () => game && game._tessera_web_network_changed());
    window.addEventListener('resize', layout);
    window.addEventListener('orientationchange', layout);
  }

  function drawFrame() {
    const started = performance.now();
    const at = game._tessera_web_frame(started);
    const length = game._tessera_web_frame_length();
    const texts = game._tessera_web_new_texts();
    if (texts) renderer.learnTexts(JSON.parse(game.UTF8ToString(texts)));
    const numbers = game.HEAPF64.subarray(at >> 3, (at >> 3) + length);
    renderer.draw(numbers, game.HEAPU8, fit);
    stats.frames += 1;
    if (stats.firstFrameAt === null) stats.firstFrameAt = performance.now();
    stats.frameMs.push(performance.now() - started);
    if (stats.frameMs.length > 600) stats.frameMs.shift();
  }

  function loop() {
    if (document.visibilityState === 'visible') drawFrame();
    if (game._tessera_web_exited()) {
      showProblem('Tessera has ended. Reload the page to play again.');
      return;
    }
    requestAnimationFrame(loop);
  }

  function loadPictures(list) {
    const sizes = {};
    return Promise.all(list.map((path) => new Promise((resolve) => {
      const image = new Image();
      image.onload = () => {
        const full = '/assets/' + path;
        sizes[full] = [image.naturalWidth, image.naturalHeight];
        renderer.pictures.set(full, image);
        resolve();
      };
      image.onerror = () => resolve();
      image.src = 'assets/' + path;
    }))).then(() => sizes);
  }

  function registerWorker() {
    if (!('serviceWorker' in navigator) || parameters.has('noworker')) return;
    navigator.serviceWorker.register('sw.js').catch((error) => console.error('tessera: no offline copy: ' + error));
  }

  async function start() {
    registerWorker();
    layout();
    listenToInput();
    listenToPage();
    const pictureList = await fetch('pictures.json').then((answer) => answer.json()).catch(() => []);
    const [store, pictureSizes] = await Promise.all([
      TesseraStore.open(),
      loadPictures(pictureList),
      document.fonts.load('16px "Tessera Sans"'),
      document.fonts.load('bold 16px "Tessera Sans"'),
    ]);
    window.tesseraPage.store = store;
    window.Module = {
      tessera: { store, sound, pictureSizes, pictures: renderer.pictures },
      print: (text) => console.log(text),
      printErr: (text) => console.error(text),
      onRuntimeInitialized() {
        if (!window.Module._tessera_web_start(manualClock ? 1 : 0, parameters.get('ads') === 'nofill' ? 0 : 1)) {
          showProblem('Tessera could not start: its art did not load.');
          return;
        }
        game = window.Module;
        stage = { width: game._tessera_web_screen_width(), height: game._tessera_web_screen_height() };
        layout();
        window.tessera = game;
        requestAnimationFrame(loop);
      },
    };
    const script = document.createElement('script');
    script.src = 'tessera.js';
    script.onerror = () => showProblem('Tessera could not load. Check the connection and reload.');
    document.body.appendChild(script);
  }

  start();
})();
