// Pictures in the page's tests: what the screen shows (a screenshot, decoded), what the engine
// drew, and their comparison, which on failure reports the count of differing pixels, their
// bounding box and the first of them, and leaves the actual, expected and difference images as
// PNG files under $TVAROLAB_TEST_OUTPUT (or the working folder), in web_pictures/.
import { AssertionError } from 'node:assert';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { deflateSync, inflateSync } from 'node:zlib';

// A picture is { width, height, data }: data holds RGBA bytes, row by row from the top.
export function blank(width, height, [r, g, b, a] = [0, 0, 0, 0]) {
    const data = new Uint8Array(width * height * 4);
    for (let i = 0; i < data.length; i += 4)
        data.set([r, g, b, a], i);
    return { width, height, data };
}

// The engine's bitmap (pixels in memory order B, G, R, A: the platform's 32-bit pixels) as a
// picture; the engine's alpha is not a colour the page shows, so it becomes opaque.
export function fromEngine(bytes, width = 150, height = 425) {
    const data = new Uint8Array(width * height * 4);
    for (let i = 0; i < data.length; i += 4)
        data.set([bytes[i + 2], bytes[i + 1], bytes[i], 255], i);
    return { width, height, data };
}

// The pixels of a canvas element, as its context holds them; they cross as base64, which is
// many times quicker than an array of numbers.
export async function canvasPicture(page, id) {
    const { width, height, data } = await page.evaluate((id) => {
        const canvas = document.getElementById(id);
        const image = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
        let text = '';
        for (let i = 0; i < image.data.length; i += 0x8000)
            text += String.fromCharCode.apply(null, image.data.subarray(i, i + 0x8000));
        return { width: image.width, height: image.height, data: btoa(text) };
    }, id);
    return { width, height, data: new Uint8Array(Buffer.from(data, 'base64')) };
}

// What the screen shows of an element's box, or of clip ({ x, y, width, height } in CSS pixels
// of the page).
export async function screenPicture(page, { selector, clip } = {}) {
    const png = selector ? await page.locator(selector).screenshot({ animations: 'disabled' })
                         : await page.screenshot({ clip, animations: 'disabled' });
    return decodePng(png);
}

export function pixelAt(picture, x, y) {
    const i = (y * picture.width + x) * 4;
    return Array.from(picture.data.subarray(i, i + 4));
}

export function crop(picture, x, y, width, height) {
    const out = blank(width, height);
    for (let row = 0; row < height; ++row) {
        const from = ((y + row) * picture.width + x) * 4;
        out.data.set(picture.data.subarray(from, from + width * 4), row * width * 4);
    }
    return out;
}

// Where two pictures of the same size differ: { count, box, first }, box as { left, top, right,
// bottom } (inclusive), first as up to `first` { x, y, actual, expected }; null when they are
// the same. ignore(x, y) leaves a pixel out.
export function differences(actual, expected, { ignore = () => false, first = 8 } = {}) {
    if (actual.width !== expected.width || actual.height !== expected.height)
        return { size: [actual.width, actual.height], expectedSize: [expected.width, expected.height] };
    let count = 0, left = Infinity, top = Infinity, right = -1, bottom = -1;
    const firsts = [];
    for (let y = 0; y < actual.height; ++y) {
        for (let x = 0; x < actual.width; ++x) {
            const i = (y * actual.width + x) * 4;
            if (actual.data[i] === expected.data[i] && actual.data[i + 1] === expected.data[i + 1] &&
                actual.data[i + 2] === expected.data[i + 2] && actual.data[i + 3] === expected.data[i + 3])
                continue;
            if (ignore(x, y))
                continue;
            ++count;
            left = Math.min(left, x);
            right = Math.max(right, x);
            top = Math.min(top, y);
            bottom = Math.max(bottom, y);
            if (firsts.length < first)
                firsts.push({ x, y, actual: pixelAt(actual, x, y), expected: pixelAt(expected, x, y) });
        }
    }
    return count ? { count, box: { left, top, right, bottom }, first: firsts } : null;
}

export function describeDifferences(d) {
    if (d.size)
        return `the picture is ${d.size.join(' x ')}, expected ${d.expectedSize.join(' x ')}`;
    const { left, top, right, bottom } = d.box;
    const pixels = d.first.map((p) => `(${p.x}, ${p.y}) rgba(${p.actual}) instead of rgba(${p.expected})`);
    return `${d.count} pixels differ within x ${left}..${right}, y ${top}..${bottom}; first: ` +
           pixels.join('; ');
}

// A picture with the differing pixels in red over a pale copy of the expected one.
function differenceImage(actual, expected, ignore) {
    const out = blank(expected.width, expected.height);
    for (let y = 0; y < expected.height; ++y) {
        for (let x = 0; x < expected.width; ++x) {
            const i = (y * expected.width + x) * 4;
            const same = [0, 1, 2, 3].every((k) => actual.data[i + k] === expected.data[i + k]);
            if (!same && !ignore(x, y))
                out.data.set([255, 0, 0, 255], i);
            else
                out.data.set([0, 1, 2].map((k) => 191 + (expected.data[i + k] >> 2)).concat(255), i);
        }
    }
    return out;
}

function safeName(what) {
    return what.replace(/[^\p{L}\p{N}._-]+/gu, '_').slice(0, 100);
}

// Fails with the report when the pictures differ, leaving the three images behind.
export function assertSamePicture(actual, expected, what, { ignore = () => false } = {}) {
    const d = differences(actual, expected, { ignore });
    if (!d)
        return;
    let saved = '';
    try {
        const folder = join(process.env.TVAROLAB_TEST_OUTPUT || process.cwd(), 'web_pictures');
        mkdirSync(folder, { recursive: true });
        const base = join(folder, safeName(what));
        writeFileSync(`${base}.actual.png`, encodePng(actual));
        writeFileSync(`${base}.expected.png`, encodePng(expected));
        if (!d.size)
            writeFileSync(`${base}.diff.png`, encodePng(differenceImage(actual, expected, ignore)));
        saved = ` (images: ${base}.*.png)`;
    } catch (error) {
        saved = ` (no images saved: ${error.message})`;
    }
    throw new AssertionError({ message: `${what}: ${describeDifferences(d)}${saved}` });
}

// PNG, as far as a browser's screenshot needs: 8 bits a channel, grey, RGB, grey with alpha or
// RGBA, not interlaced.
export function decodePng(bytes) {
    const buffer = Buffer.from(bytes);
    if (buffer.readUInt32BE(0) !== 0x89504e47)
        throw new Error('not a PNG file');
    let width = 0, height = 0, depth = 0, type = 0, interlace = 0;
    const compressed = [];
    for (let at = 8; at < buffer.length;) {
        const length = buffer.readUInt32BE(at);
        const kind = buffer.toString('latin1', at + 4, at + 8);
        const body = buffer.subarray(at + 8, at + 8 + length);
        if (kind === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            [depth, type] = [body[8], body[9]];
            interlace = body[12];
        } else if (kind === 'IDAT') {
            compressed.push(body);
        } else if (kind === 'IEND') {
            break;
        }
        at += 12 + length;
    }
    const channels = { 0: 1, 2: 3, 4: 2, 6: 4 }[type];
    if (depth !== 8 || !channels || interlace)
        throw new Error(`PNG of depth ${depth}, colour type ${type}, interlace ${interlace} is not read here`);
    const raw = inflateSync(Buffer.concat(compressed));
    const stride = width * channels;
    const rows = new Uint8Array(height * stride);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        const row = rows.subarray(y * stride, (y + 1) * stride);
        const up = y ? rows.subarray((y - 1) * stride, y * stride) : new Uint8Array(stride);
        for (let x = 0; x < stride; ++x) {
            const a = x >= channels ? row[x - channels] : 0;
            const b = up[x];
            const c = x >= channels ? up[x - channels] : 0;
            let predicted = 0;
            if (filter === 1) predicted = a;
            else if (filter === 2) predicted = b;
            else if (filter === 3) predicted = (a + b) >> 1;
            else if (filter === 4) {
                const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
                predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            }
            row[x] = (line[x] + predicted) & 0xff;
        }
    }
    const picture = blank(width, height);
    for (let i = 0, o = 0; i < rows.length; i += channels, o += 4) {
        if (channels >= 3)
            picture.data.set([rows[i], rows[i + 1], rows[i + 2], channels === 4 ? rows[i + 3] : 255], o);
        else
            picture.data.set([rows[i], rows[i], rows[i], channels === 2 ? rows[i + 1] : 255], o);
    }
    return picture;
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k)
        c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
});

function crc32(bytes) {
    let c = 0xffffffff;
    for (const byte of bytes)
        c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
}

function chunk(kind, body) {
    const out = Buffer.alloc(12 + body.length);
    out.writeUInt32BE(body.length, 0);
    out.write(kind, 4, 'latin1');
    Buffer.from(body).copy(out, 8);
    out.writeUInt32BE(crc32(out.subarray(4, 8 + body.length)), 8 + body.length);
    return out;
}

export function encodePng({ width, height, data }) {
    const header = Buffer.alloc(13);
    header.writeUInt32BE(width, 0);
    header.writeUInt32BE(height, 4);
    header.set([8, 6, 0, 0, 0], 8);
    const raw = Buffer.alloc(height * (width * 4 + 1));
    for (let y = 0; y < height; ++y)
        raw.set(data.subarray(y * width * 4, (y + 1) * width * 4), y * (width * 4 + 1) + 1);
    return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
                          chunk('IHDR', header), chunk('IDAT', deflateSync(raw)), chunk('IEND', [])]);
}
