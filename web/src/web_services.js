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

  tessera_js_read_xml__deps: ['$tesseraText'],
  tessera_js_read_xml: function (xml) {
    const text = '<list>' + UTF8ToString(xml) + '</list>';
    const document = new DOMParser().parseFromString(text, 'application/xml');
    const failure = document.querySelector('parsererror');
    if (failure) return tesseraText(JSON.stringify({ error: failure.textContent.trim().split('\n')[0] }));
    const elements = Array.from(document.documentElement.children).map((element) => {
      const attributes = {};
      for (const attribute of element.attributes) attributes[attribute.name] = attribute.value;
      return attributes;
    });
    return tesseraText(JSON.stringify({ elements }));
  },
});
