// Compares two screenshots pixel by pixel, forgiving what two GL
// implementations (Mesa on the desktop, SwiftShader in the browser) and
// last-digit differences in the physics do: a pixel matches when a pixel of
// the other image within one pixel of it has nearly its colour. Edges that
// moved by a pixel and slightly different shading match; a shadow or label
// that is missing leaves hundreds of pixels without a match.
'use strict';

// Largest difference in any channel (of 255) that still counts as the same colour.
const ColourTolerance = 32;

// Decodes PNG files in the browser (no decoder of our own): {width, height, rgba}.
async function decodePngs(page, files) {
  const decoded = await page.evaluate(async (encoded) => Promise.all(encoded.map(async (base64) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const data = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    return { width: bitmap.width, height: bitmap.height, rgba: Array.from(data) };
  })), files.map((file) => file.toString('base64')));
  return decoded.map((image) => ({ ...image, rgba: Uint8ClampedArray.from(image.rgba) }));
}

function hasNearbyMatch(from, to, x, y) {
  const p = (y * from.width + x) * 4;
  for (let dy = -1; dy <= 1; ++dy) {
    for (let dx = -1; dx <= 1; ++dx) {
      const nx = x + dx;
      const ny = y + dy;
      if (nx < 0 || ny < 0 || nx >= to.width || ny >= to.height) {
        continue;
      }
      const q = (ny * to.width + nx) * 4;
      if (Math.abs(from.rgba[p] - to.rgba[q]) <= ColourTolerance &&
          Math.abs(from.rgba[p + 1] - to.rgba[q + 1]) <= ColourTolerance &&
          Math.abs(from.rgba[p + 2] - to.rgba[q + 2]) <= ColourTolerance) {
        return true;
      }
    }
  }
  return false;
}

// The pixels of either image that have no match in the other: how many, and the box around them.
function unmatchedPixels(a, b) {
  if (a.width !== b.width || a.height !== b.height) {
    throw new Error(`sizes differ: ${a.width} x ${a.height} against ${b.width} x ${b.height}`);
  }
  const found = { count: 0, left: a.width, top: a.height, right: -1, bottom: -1 };
  for (const [from, to] of [[a, b], [b, a]]) {
    let count = 0;
    for (let y = 0; y < a.height; ++y) {
      for (let x = 0; x < a.width; ++x) {
        if (!hasNearbyMatch(from, to, x, y)) {
          ++count;
          found.left = Math.min(found.left, x);
          found.top = Math.min(found.top, y);
          found.right = Math.max(found.right, x);
          found.bottom = Math.max(found.bottom, y);
        }
      }
    }
    found.count = Math.max(found.count, count);
  }
  return found;
}

function describe(unmatched) {
  return unmatched.count === 0 ? 'every pixel matches'
    : `${unmatched.count} pixels without a match, within (${unmatched.left}, ${unmatched.top})-(${unmatched.right}, ${unmatched.bottom})`;
}

module.exports = { decodePngs, unmatchedPixels, describe };
