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
// Glows as the desktop draws them: layers of the glow's colour, each this
// share of its strength, reaching out (or in) a quarter of the blur further.
const GLOW_LAYERS = 4;
const GLOW_LAYER_SHARE = 0.35;
const LONGEST_MITER = 4;  // times the offset distance
// Where a text's glow is copied to, in halves of the blur.
const BLUR_OFFSETS = [[0, 0], [-1, 0], [1, 0], [0, -1], [0, 1], [-1, -1], [1, -1], [-1, 1], [1, 1]];

function rgba(n, at, alpha = 1) {
  return `rgba(${n[at]},${n[at + 1]},${n[at + 2]},${(n[at + 3] / 255) * alpha})`;
}

// A box with corners rounded by rx across and ry down, as a path.
function roundedBox(x, y, w, h, rx, ry) {
  const path = new Path2D();
  rx = Math.min(Math.max(rx, 0), Math.abs(w) / 2);
  ry = Math.min(Math.max(ry, 0), Math.abs(h) / 2);
  if (rx <= 0 || ry <= 0) {
    path.rect(x, y, w, h);
    return path;
  }
  const quarter = Math.PI / 2;
  path.moveTo(x + rx, y);
  path.ellipse(x + w - rx, y + ry, rx, ry, 0, -quarter, 0);
  path.ellipse(x + w - rx, y + h - ry, rx, ry, 0, 0, quarter);
  path.ellipse(x + rx, y + h - ry, rx, ry, 0, quarter, 2 * quarter);
  path.ellipse(x + rx, y + ry, rx, ry, 0, 2 * quarter, 3 * quarter);
  path.closePath();
  return path;
}

function pathThrough(points) {
  const path = new Path2D();
  points.forEach(([x, y], i) => (i === 0 ? path.moveTo(x, y) : path.lineTo(x, y)));
  path.closePath();
  return path;
}

// A polygon's corners moved out by dx across and dy down along their
// bisectors, mitred up to LONGEST_MITER, as the desktop grows one.
function offsetPolygon(points, dx, dy) {
  let twice = 0;
  points.forEach(([ax, ay], i) => {
    const [bx, by] = points[(i + 1) % points.length];
    twice += ax * by - bx * ay;
  });
  const turned = twice < 0 ? [...points].reverse() : points;
  const normal = ([ax, ay], [bx, by]) => {
    const length = Math.hypot(bx - ax, by - ay);
    return length > 0 ? [(by - ay) / length, -(bx - ax) / length] : [0, 0];
  };
  const count = turned.length;
  return turned.map((here, i) => {
    const into = normal(turned[(i + count - 1) % count], here);
    const out = normal(here, turned[(i + 1) % count]);
    let bisector = [into[0] + out[0], into[1] + out[1]];
    const length = Math.hypot(...bisector);
    bisector = length > 1e-9 ? [bisector[0] / length, bisector[1] / length] : out;
    const cosine = bisector[0] * out[0] + bisector[1] * out[1];
    const miter = Math.min(LONGEST_MITER, cosine > 1e-9 ? 1 / cosine : LONGEST_MITER);
    return [here[0] + bisector[0] * miter * dx, here[1] + bisector[1] * miter * dy];
  });
}

class TesseraRenderer {
  constructor(canvas) {
    this.canvas = canvas;
    this.context = canvas.getContext('2d');
    this.texts = [];
    this.pictures = new Map();  // full path -> decoded image
    this.pictureCache = new TesseraPictureCache();
    this.toCanvas = null;       // the item being drawn: its units to the canvas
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
    // The item's units to the canvas's pixels, kept to place its picture without asking the canvas.
    this.toCanvas = {
      a: scale * n[at + S.a], b: scale * n[at + S.b], c: scale * n[at + S.c], d: scale * n[at + S.d],
      e: scale * n[at + S.tx] + fit.x, f: scale * n[at + S.ty] + fit.y,
    };
    const { a, b, c, d, e, f } = this.toCanvas;
    ctx.setTransform(a, b, c, d, e, f);
    ctx.globalAlpha = Math.min(alpha, 1);
    const pixels = scale * Math.sqrt(Math.abs(n[at + S.a] * n[at + S.d] - n[at + S.b] * n[at + S.c]));
    const glow = n[at + S.glow];
    if (glow === 1) this.drawOuterGlow(n, at, pixels);
    if (n[at + S.blur] && (n[at + S.blurX] > 0 || n[at + S.blurY] > 0)) {
      ctx.filter = `blur(${((n[at + S.blurX] + n[at + S.blurY]) / 4) * scale}px)`;
    }
    this.drawBody(n, at, heap, pixels, scale);
    ctx.filter = 'none';
    if (glow === 2) this.drawInnerGlow(n, at);
    ctx.restore();
  }

  // The item's glow colour for one layer, and the glow's blur in the item's own units.
  glowLayer(n, at) {
    const strength = Math.min(Math.max((n[at + S.glowAlpha] * n[at + S.glowStrength]) / 2, 0), 1);
    const sx = Math.hypot(n[at + S.a], n[at + S.b]), sy = Math.hypot(n[at + S.c], n[at + S.d]);
    return {
      colour: (share = 1) => rgba(n, at + S.glowR, strength * GLOW_LAYER_SHARE * share),
      reachX: sx > 0 ? n[at + S.glowBlurX] / sx : 0,
      reachY: sy > 0 ? n[at + S.glowBlurY] / sy : 0,
    };
  }

  // The outline grown by dx across and dy down.
  grownOutline(n, at, dx, dy) {
    const x = n[at + S.x] - dx, y = n[at + S.y] - dy, w = n[at + S.w] + 2 * dx, h = n[at + S.h] + 2 * dy;
    switch (n[at + S.shape]) {
      case SHAPE.ellipse: {
        const path = new Path2D();
        path.ellipse(x + w / 2, y + h / 2, Math.abs(w / 2), Math.abs(h / 2), 0, 0, Math.PI * 2);
        return path;
      }
      case SHAPE.polygon: return pathThrough(offsetPolygon(this.polygonPoints(n, at), dx, dy));
      case SHAPE.roundRect:
      case SHAPE.picture: return roundedBox(x, y, w, h, n[at + S.radius] + dx, n[at + S.radius] + dy);
      default: return roundedBox(x, y, w, h, dx, dy);
    }
  }

  // Layers from the widest and faintest in, under the item; where they overlap
  // the halo thickens towards the shape. A text's are copies of it around.
  drawOuterGlow(n, at, pixels) {
    const ctx = this.context;
    const glow = this.glowLayer(n, at);
    for (let layer = GLOW_LAYERS; layer >= 1; --layer) {
      const dx = (glow.reachX * layer) / GLOW_LAYERS, dy = (glow.reachY * layer) / GLOW_LAYERS;
      if (n[at + S.shape] !== SHAPE.text) {
        ctx.fillStyle = glow.colour();
        ctx.fill(this.grownOutline(n, at, dx, dy));
      } else if (n[at + S.text] >= 0) {
        for (const [ox, oy] of BLUR_OFFSETS) this.drawText(n, at, pixels, glow.colour(0.5), [(ox * dx) / 2, (oy * dy) / 2]);
      }
    }
  }

  polygonPoints(n, at) {
    const points = [];
    for (let i = 0; i < n[at + S.points]; ++i) points.push([n[at + HEADER + i * 2], n[at + HEADER + i * 2 + 1]]);
    return points;
  }

  // The item's shape as a path; a picture's is its box, rounded by the look's
  // radius (a round button), as its glow follows it.
  outline(n, at) {
    const x = n[at + S.x], y = n[at + S.y], w = n[at + S.w], h = n[at + S.h];
    switch (n[at + S.shape]) {
      case SHAPE.roundRect:
      case SHAPE.picture: return roundedBox(x, y, w, h, n[at + S.radius], n[at + S.radius]);
      case SHAPE.ellipse: {
        const path = new Path2D();
        path.ellipse(x + w / 2, y + h / 2, Math.abs(w / 2), Math.abs(h / 2), 0, 0, Math.PI * 2);
        return path;
      }
      case SHAPE.polygon: return pathThrough(this.polygonPoints(n, at));
      default: return roundedBox(x, y, w, h, 0, 0);
    }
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
      ctx.lineWidth = n[at + S.strokeWidth];
      ctx.lineJoin = 'round';
      ctx.strokeStyle = rgba(n, at + S.strokeR);
      ctx.stroke(path);
    }
    if (n[at + S.shape] === SHAPE.text && n[at + S.text] >= 0) this.drawText(n, at, pixels);
  }

  // Bands inside the outline, each a quarter of the blur deeper than the last.
  drawInnerGlow(n, at) {
    const ctx = this.context;
    if (n[at + S.shape] === SHAPE.text) return;
    const path = this.outline(n, at);
    const glow = this.glowLayer(n, at);
    ctx.clip(path);
    ctx.strokeStyle = glow.colour();
    for (let layer = GLOW_LAYERS; layer >= 1; --layer) {
      ctx.lineWidth = (2 * Math.min(glow.reachX, glow.reachY) * layer) / GLOW_LAYERS;
      ctx.stroke(path);
    }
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
    const toCanvas = this.toCanvas;
    const placed = picturePlacement(toCanvas, x, y, w, h);
    if (placed && this.pictureCache.standsStill(path, placed)) {
      const left = Math.floor(placed.left), top = Math.floor(placed.top);
      const pixels = this.pictureCache.find(image, path, placed.width, placed.height, placed.left - left, placed.top - top);
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.drawImage(pixels, left, top);
      ctx.setTransform(toCanvas.a, toCanvas.b, toCanvas.c, toCanvas.d, toCanvas.e, toCanvas.f);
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

  // In its own colour, or in `colour` moved by `shift` (a glow's copies).
  drawText(n, at, pixels, colour = null, [shiftX, shiftY] = [0, 0]) {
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
    let left = n[at + S.x] + shiftX;
    if (align === 1) left += (boxWidth - blockWidth) / 2;
    else if (align === 2) left += boxWidth - blockWidth;
    const top = n[at + S.y] + shiftY + (n[at + S.h] - blockHeight) / 2;
    ctx.fillStyle = colour || rgba(n, at + S.textR);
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
