'use strict';
// Draws the game's draw list on a 2D canvas. The list arrives as flat numbers
// (web/src/draw_list_encoding.h): a fixed header per item, then its points.
const TESSERA_SLOTS = [
  'shape', 'a', 'b', 'c', 'd', 'tx', 'ty', 'x', 'y', 'w', 'h', 'radius',
  'fillR', 'fillG', 'fillB', 'fillA', 'strokeR', 'strokeG', 'strokeB', 'strokeA', 'strokeWidth',
  'text', 'fontSize', 'textR', 'textG', 'textB', 'textA', 'align', 'bold', 'picture',
  'bitmapId', 'bitmapVersion', 'bitmapWidth', 'bitmapHeight', 'bitmapPixels',
  'alpha', 'glow', 'glowR', 'glowG', 'glowB', 'glowA', 'glowAlpha', 'glowBlurX', 'glowBlurY', 'glowStrength',
  'blur', 'blurX', 'blurY', 'points',
];
const S = Object.fromEntries(TESSERA_SLOTS.map((name, index) => [name, index]));
const HEADER = TESSERA_SLOTS.length;
const SHAPE = { rect: 0, roundRect: 1, ellipse: 2, polygon: 3, text: 4, picture: 5 };
const ALIGN = ['left', 'center', 'right'];
const FONT_FAMILY = '"Tessera Sans", "DejaVu Sans", sans-serif';
// DejaVu Sans: the line skip and the ascent, in ems, as the desktop's font engine reads them.
const LINE_SKIP = 1.164;
const ASCENT = 0.928;

function rgba(n, at, alpha = 1) {
  return `rgba(${n[at]},${n[at + 1]},${n[at + 2]},${(n[at + 3] / 255) * alpha})`;
}

class TesseraRenderer {
  constructor(canvas) {
    this.canvas = canvas;
    this.context = canvas.getContext('2d');
    this.texts = [];
    this.pictures = new Map();  // full path -> decoded image
    this.pictureCache = new TesseraPictureCache();
    this.bitmaps = new Map();   // id -> { version, canvas, frame }
    this.frame = 0;
    this.measures = new Map();  // font and size -> each glyph's hinted advance
    this.layouts = new Map();
  }

  learnTexts(pairs) {
    for (const [number, text] of pairs) this.texts[number] = text;
  }

  // Draws one frame: `numbers` is the frame's list, `heap` the module's bytes
  // (bitmaps' pixels), `toOutput` the stage-to-canvas scale and offset.
  draw(numbers, heap, fit) {
    const ctx = this.context;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, this.canvas.width, this.canvas.height);
    ctx.save();
    ctx.beginPath();
    ctx.rect(fit.x, fit.y, fit.width, fit.height);
    ctx.clip();
    for (let at = 0; at < numbers.length; at += HEADER + numbers[at + S.points] * 2) {
      this.drawItem(numbers, at, heap, fit);
    }
    ctx.restore();
    this.forgetOldBitmaps();
    this.pictureCache.endFrame();
  }

  drawItem(n, at, heap, fit) {
    const alpha = n[at + S.alpha];
    if (alpha <= 0) return;
    const ctx = this.context;
    const scale = fit.scale;
    ctx.save();
    ctx.setTransform(scale, 0, 0, scale, fit.x, fit.y);
    ctx.transform(n[at + S.a], n[at + S.b], n[at + S.c], n[at + S.d], n[at + S.tx], n[at + S.ty]);
    ctx.globalAlpha = Math.min(alpha, 1);
    const pixels = scale * Math.sqrt(Math.abs(n[at + S.a] * n[at + S.d] - n[at + S.b] * n[at + S.c]));
    if (n[at + S.blur] && (n[at + S.blurX] > 0 || n[at + S.blurY] > 0)) {
      ctx.filter = `blur(${((n[at + S.blurX] + n[at + S.blurY]) / 4) * scale}px)`;
    }
    const glow = n[at + S.glow];
    if (glow === 1) {
      const strength = Math.min(Math.max(n[at + S.glowStrength] / 2, 0), 1);
      ctx.shadowColor = rgba(n, at + S.glowR, n[at + S.glowAlpha] * strength);
      ctx.shadowBlur = ((n[at + S.glowBlurX] + n[at + S.glowBlurY]) / 2) * scale;
    }
    this.drawBody(n, at, heap, pixels, scale);
    if (glow === 2) this.drawInnerGlow(n, at);
    ctx.restore();
  }

  outline(n, at) {
    const path = new Path2D();
    const x = n[at + S.x], y = n[at + S.y], w = n[at + S.w], h = n[at + S.h];
    switch (n[at + S.shape]) {
      case SHAPE.roundRect: {
        const r = Math.max(0, Math.min(n[at + S.radius], w / 2, h / 2));
        path.moveTo(x + r, y);
        path.arcTo(x + w, y, x + w, y + h, r);
        path.arcTo(x + w, y + h, x, y + h, r);
        path.arcTo(x, y + h, x, y, r);
        path.arcTo(x, y, x + w, y, r);
        path.closePath();
        break;
      }
      case SHAPE.ellipse:
        path.ellipse(x + w / 2, y + h / 2, Math.abs(w / 2), Math.abs(h / 2), 0, 0, Math.PI * 2);
        break;
      case SHAPE.polygon: {
        const count = n[at + S.points];
        for (let i = 0; i < count; ++i) {
          const px = n[at + HEADER + i * 2], py = n[at + HEADER + i * 2 + 1];
          if (i === 0) path.moveTo(px, py);
          else path.lineTo(px, py);
        }
        path.closePath();
        break;
      }
      default:
        path.rect(x, y, w, h);
    }
    return path;
  }

  // `outputScale`: the stage's scale to the canvas.
  drawBody(n, at, heap, pixels, outputScale) {
    const ctx = this.context;
    const path = this.outline(n, at);
    if (!this.drawImageOf(n, at, heap, outputScale) && n[at + S.fillA] > 0) {
      ctx.fillStyle = rgba(n, at + S.fillR);
      ctx.fill(path);
    }
    if (n[at + S.strokeWidth] > 0 && n[at + S.strokeA] > 0) {
      ctx.shadowColor = 'transparent';
      ctx.lineWidth = n[at + S.strokeWidth];
      ctx.lineJoin = 'round';
      ctx.strokeStyle = rgba(n, at + S.strokeR);
      ctx.stroke(path);
    }
    if (n[at + S.shape] === SHAPE.text && n[at + S.text] >= 0) this.drawText(n, at, pixels);
  }

  drawInnerGlow(n, at) {
    const ctx = this.context;
    if (n[at + S.shape] === SHAPE.text) return;
    const path = this.outline(n, at);
    const strength = Math.min(Math.max(n[at + S.glowStrength] / 2, 0), 1);
    ctx.clip(path);
    ctx.filter = `blur(${(n[at + S.glowBlurX] + n[at + S.glowBlurY]) / 4}px)`;
    ctx.lineWidth = (n[at + S.glowBlurX] + n[at + S.glowBlurY]) / 2;
    ctx.strokeStyle = rgba(n, at + S.glowR, n[at + S.glowAlpha] * strength);
    ctx.stroke(path);
  }

  // Draws the item's bitmap or picture into its box; false when it has none to draw.
  drawImageOf(n, at, heap, outputScale) {
    const ctx = this.context;
    const box = [n[at + S.x], n[at + S.y], n[at + S.w], n[at + S.h]];
    ctx.imageSmoothingEnabled = true;
    if (n[at + S.bitmapId] >= 0) {
      ctx.drawImage(this.bitmap(n, at, heap), ...box);
      return true;
    }
    const picture = n[at + S.picture];
    if (picture < 0) return false;
    const path = this.texts[picture];
    const image = this.pictures.get(path);
    if (!image || !image.complete || !(image.naturalWidth > 0)) return false;
    if (/\.svg$/i.test(path)) this.drawSvg(image, path, box, outputScale);
    else ctx.drawImage(image, ...box);
    return true;
  }

  // An SVG picture from the pixels kept for it: one standing still, only moved
  // and scaled, one to one at its place, as the browser draws it there; any
  // other stretched into its box from pixels kept for its size.
  drawSvg(image, path, [x, y, w, h], outputScale) {
    const ctx = this.context;
    const toCanvas = ctx.getTransform();
    const placed = picturePlacement(toCanvas, x, y, w, h);
    if (placed && this.pictureCache.standsStill(path, placed)) {
      const left = Math.floor(placed.left), top = Math.floor(placed.top);
      const pixels = this.pictureCache.find(image, path, placed.width, placed.height, placed.left - left, placed.top - top);
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.drawImage(pixels, left, top);
      ctx.setTransform(toCanvas);
      return;
    }
    const size = picturePixelSize(w, h, Math.hypot(toCanvas.a, toCanvas.b), Math.hypot(toCanvas.c, toCanvas.d), outputScale);
    ctx.drawImage(this.pictureCache.find(image, path, size.width, size.height), x, y, w, h);
  }

  bitmap(n, at, heap) {
    const id = n[at + S.bitmapId];
    const version = n[at + S.bitmapVersion];
    let entry = this.bitmaps.get(id);
    const width = n[at + S.bitmapWidth], height = n[at + S.bitmapHeight];
    if (!entry || entry.canvas.width !== width || entry.canvas.height !== height) {
      const canvas = document.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      entry = { version: -1, canvas, frame: 0 };
      this.bitmaps.set(id, entry);
    }
    if (entry.version !== version) {
      const start = n[at + S.bitmapPixels];
      const bytes = new Uint8ClampedArray(heap.buffer, start, width * height * 4).slice();
      entry.canvas.getContext('2d').putImageData(new ImageData(bytes, width, height), 0, 0);
      entry.version = version;
    }
    entry.frame = this.frame;
    return entry.canvas;
  }

  forgetOldBitmaps() {
    ++this.frame;
    for (const [id, entry] of this.bitmaps) {
      if (this.frame - entry.frame > 120) this.bitmaps.delete(id);
    }
  }

  font(size, bold) {
    return `${bold ? 'bold ' : ''}${size}px ${FONT_FAMILY}`;
  }

  // A line's width as the desktop's font engine measures it: hinted, each
  // glyph's advance a whole number of pixels at the size it is drawn.
  lineWidth(line, pixels) {
    const ctx = this.context;
    const key = ctx.font + '|' + pixels;
    let advances = this.measures.get(key);
    if (!advances) {
      if (this.measures.size > 64) this.measures.clear();
      advances = new Map();
      this.measures.set(key, advances);
    }
    let width = 0;
    for (const glyph of line) {
      let advance = advances.get(glyph);
      if (advance === undefined) {
        advance = Math.round(ctx.measureText(glyph).width * pixels) / pixels;
        advances.set(glyph, advance);
      }
      width += advance;
    }
    return width;
  }

  // Lines as the desktop's font engine breaks them: at each new line, and
  // between words where a line would pass the wrap width; a word that is not
  // the paragraph's last must fit with the space after it.
  lines(text, wrapWidth, pixels) {
    const lines = [];
    for (const paragraph of text.split('\n')) {
      if (!(wrapWidth > 0)) {
        lines.push(paragraph);
        continue;
      }
      let line = '';
      const words = paragraph.split(' ');
      words.forEach((word, index) => {
        const tried = line === '' ? word : line + ' ' + word;
        const needed = index + 1 < words.length ? tried + ' ' : tried;
        if (line !== '' && this.lineWidth(needed, pixels) > wrapWidth) {
          lines.push(line);
          line = word;
        } else {
          line = tried;
        }
      });
      lines.push(line);
    }
    return lines;
  }

  // A caption's lines and their widths, kept while it stays the same.
  layout(text, wrapWidth, pixels) {
    const key = `${this.context.font}|${wrapWidth}|${pixels}|${text}`;
    let laid = this.layouts.get(key);
    if (!laid) {
      if (this.layouts.size > 512) this.layouts.clear();
      const lines = this.lines(text, wrapWidth, pixels);
      laid = { lines, widths: lines.map((line) => this.lineWidth(line, pixels)) };
      this.layouts.set(key, laid);
    }
    return laid;
  }

  drawText(n, at, pixels) {
    const ctx = this.context;
    const text = this.texts[n[at + S.text]];
    if (!text) return;
    const size = n[at + S.fontSize];
    ctx.font = this.font(size, n[at + S.bold] === 1);
    const spaced = 'letterSpacing' in ctx;
    if (spaced) ctx.letterSpacing = '0px';
    const boxWidth = n[at + S.w];
    const wrapWidth = boxWidth > 0 ? boxWidth + 1 / Math.max(pixels, 1e-6) : 0;
    const { lines, widths } = this.layout(text, wrapWidth, pixels);
    const blockWidth = Math.max(...widths);
    const blockHeight = lines.length * size * LINE_SKIP;
    const align = n[at + S.align];
    let left = n[at + S.x];
    if (align === 1) left += (boxWidth - blockWidth) / 2;
    else if (align === 2) left += boxWidth - blockWidth;
    const top = n[at + S.y] + (n[at + S.h] - blockHeight) / 2;
    ctx.fillStyle = rgba(n, at + S.textR);
    ctx.textBaseline = 'alphabetic';
    ctx.textAlign = 'left';
    lines.forEach((line, index) => {
      let x = left;
      if (align === 1) x += (blockWidth - widths[index]) / 2;
      else if (align === 2) x += blockWidth - widths[index];
      // Glyphs spread to where the hinted ones stand, so lines end where the desktop's do.
      if (spaced && line.length > 0) ctx.letterSpacing = `${(widths[index] - ctx.measureText(line).width) / line.length}px`;
      ctx.fillText(line, x, top + index * size * LINE_SKIP + size * ASCENT);
      if (spaced) ctx.letterSpacing = '0px';
    });
  }
}
