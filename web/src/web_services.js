// The page's half of the web services; the C++ half is in web/src. Everything
// the game's services need from the browser is reached from here, and the page
// (web/page) fills Module.tessera before the game starts.
mergeInto(LibraryManager.library, {
  $tesseraText: function (text) {
    if (text === null || text === undefined) return 0;
    const size = lengthBytesUTF8(text) + 1;
    const at = _malloc(size);
    stringToUTF8(text, at, size);
    return at;
  },

  tessera_js_store_load__deps: ['$tesseraText'],
  tessera_js_store_load: function () {
    return tesseraText(Module.tessera.store.loadedRows());
  },
  tessera_js_store_save: function (rows) {
    return Module.tessera.store.save(UTF8ToString(rows)) ? 1 : 0;
  },
  tessera_js_store_keep_aside: function (reason) {
    Module.tessera.store.keepAside(UTF8ToString(reason));
  },
  tessera_js_store_clear: function () {
    return Module.tessera.store.clear() ? 1 : 0;
  },

  tessera_js_sound_add: function (name, samples, count, rate) {
    Module.tessera.sound.add(UTF8ToString(name), HEAP16.slice(samples >> 1, (samples >> 1) + count), rate);
  },
  tessera_js_sound_play: function (name, loops) {
    return Module.tessera.sound.play(UTF8ToString(name), loops);
  },
  tessera_js_sound_stop_all: function () {
    Module.tessera.sound.stopAll();
  },

  tessera_js_online: function () {
    return navigator.onLine ? 1 : 0;
  },
  tessera_js_open_link: function (url) {
    window.open(UTF8ToString(url), '_blank', 'noopener');
  },

  tessera_js_picture_sizes__deps: ['$tesseraText'],
  tessera_js_picture_sizes: function () {
    return tesseraText(JSON.stringify(Module.tessera.pictureSizes || {}));
  },

  // The window x, y, w, h of a decoded picture drawn stretched to width x height:
  // [w, h] as 32-bit numbers, then one alpha byte a pixel.
  tessera_js_picture_alpha: function (path, width, height, x, y, w, h) {
    const image = Module.tessera.pictures.get(UTF8ToString(path));
    if (!image || !image.naturalWidth || !image.naturalHeight) return 0;
    const canvas = document.createElement('canvas');
    canvas.width = w;
    canvas.height = h;
    const context = canvas.getContext('2d');
    context.drawImage(image, -x, -y, width, height);
    const rgba = context.getImageData(0, 0, w, h).data;
    const at = _malloc(8 + w * h);
    HEAP32[at >> 2] = w;
    HEAP32[(at >> 2) + 1] = h;
    for (let i = 0; i < w * h; ++i) HEAPU8[at + 8 + i] = rgba[i * 4 + 3];
    return at;
  },

  tessera_js_read_xml__deps: ['$tesseraText'],
  tessera_js_read_xml: function (xml) {
    // A fragment may hold several elements: they are read inside one of ours,
    // after the text's own declaration and document type.
    const source = UTF8ToString(xml).replace(/^\uFEFF?\s*<\?xml[^>]*\?>/, '').replace(/^\s*<!DOCTYPE[^>[]*(\[[^\]]*\])?\s*>/i, '');
    const text = '<tessera-list>' + source + '</tessera-list>';
    const document = new DOMParser().parseFromString(text, 'application/xml');
    const failure = document.querySelector('parsererror');
    if (failure) return tesseraText(JSON.stringify({ error: failure.textContent.trim().split('\n')[0] }));
    const elements = Array.from(document.documentElement.children).map((element) => {
      const attributes = {};
      for (const attribute of element.attributes) attributes[attribute.name] = attribute.value;
      return { name: element.nodeName, attributes };
    });
    return tesseraText(JSON.stringify({ elements }));
  },
});
