// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A Windows bitmap of a canvas's pixels: 24 bits a pixel, rows from the
// bottom up, each padded to four bytes, as the desktop writes its bitmap.
export function bmpBytes(image) {
  const { width, height, data } = image;
  const row = Math.ceil((width * 3) / 4) * 4;
  const size = 54 + row * height;
  const bytes = new Uint8Array(size);
  const view = new DataView(bytes.buffer);
  bytes[0] = 0x42; // B
  bytes[1] = 0x4d; // M
  view.setUint32(2, size, true);
  view.setUint32(10, 54, true);
  view.setUint32(14, 40, true);
  view.setInt32(18, width, true);
  view.setInt32(22, height, true);
  view.setUint16(26, 1, true);
  view.setUint16(28, 24, true);
  view.setUint32(34, row * height, true);
  view.setInt32(38, 3780, true); // 96 dots per inch
  view.setInt32(42, 3780, true);
  for (let y = 0; y < height; ++y) {
    let out = 54 + (height - 1 - y) * row;
    for (let x = 0; x < width; ++x) {
      const at = (y * width + x) * 4;
      bytes[out++] = data[at + 2];
      bytes[out++] = data[at + 1];
      bytes[out++] = data[at];
    }
  }
  return bytes;
}
