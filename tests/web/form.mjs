// What the tests do with the page's controls, through the DOM contract alone.
import { inflateSync } from 'node:zlib';

// Opens a selector's list with its arrow button and clicks the item at index.
export async function pick(page, name, index) {
    await page.click(`#${name}-arrow`);
    const list = await page.getAttribute(`#${name}`, 'aria-controls');
    await page.click(`#${list} [role="option"] >> nth=${index}`);
}

// The index of a selector's chosen option, -1 for none.
export function chosen(page, name) {
    return page.evaluate((name) => {
        const list = document.getElementById(document.getElementById(name).getAttribute('aria-controls'));
        return [...list.querySelectorAll('[role="option"]')]
            .findIndex((o) => o.getAttribute('aria-selected') === 'true');
    }, name);
}

// The drawing area's pixels, RGBA, handed over as base64: an array of numbers takes seconds.
export async function pixels(page) {
    const encoded = await page.evaluate(() => {
        const { data } = document.getElementById('Image1').getContext('2d').getImageData(0, 0, 150, 425);
        let binary = '';
        for (let i = 0; i < data.length; i += 8192)
            binary += String.fromCharCode.apply(null, data.subarray(i, i + 8192));
        return btoa(binary);
    });
    return Buffer.from(encoded, 'base64');
}

// A PNG screenshot's pixels as RGB(A) bytes: 8 bits a channel, as Chromium writes them.
export function decodePng(png) {
    let width = 0, height = 0, channels = 0;
    const compressed = [];
    for (let at = 8; at < png.length; at += 12 + png.readUInt32BE(at)) {
        const kind = png.toString('latin1', at + 4, at + 8);
        const data = png.subarray(at + 8, at + 8 + png.readUInt32BE(at));
        if (kind === 'IHDR') {
            [width, height] = [data.readUInt32BE(0), data.readUInt32BE(4)];
            channels = { 2: 3, 6: 4 }[data[9]];
            if (data[8] !== 8 || !channels)
                throw new Error(`a PNG of ${data[8]} bits, colour type ${data[9]}`);
        } else if (kind === 'IDAT') {
            compressed.push(data);
        }
    }
    const raw = inflateSync(Buffer.concat(compressed));
    const stride = width * channels, out = Buffer.alloc(height * stride);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        for (let x = 0; x < stride; ++x) {
            const a = x >= channels ? out[y * stride + x - channels] : 0;
            const b = y > 0 ? out[(y - 1) * stride + x] : 0;
            const c = x >= channels && y > 0 ? out[(y - 1) * stride + x - channels] : 0;
            const paeth = () => {
                const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
                return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            };
            const predicted = [0, a, b, (a + b) >> 1, filter === 4 ? paeth() : 0][filter];
            out[y * stride + x] = raw[y * (stride + 1) + 1 + x] + predicted;
        }
    }
    return { width, height, channels, data: out };
}

// What each of the buttons shows: the strongly coloured pixels of its glyph counted by their
// strongest channel, and the glyph background's magenta, which should have become transparent.
// One screenshot of them all, as each takes a while.
export async function buttonColours(page, names) {
    const boxes = await page.evaluate((names) => names.map((name) => {
        const r = document.getElementById(name).getBoundingClientRect();
        return { x: r.left, y: r.top, width: r.width, height: r.height };
    }), names);
    const x = Math.floor(Math.min(...boxes.map((b) => b.x))), y = Math.floor(Math.min(...boxes.map((b) => b.y)));
    const right = Math.ceil(Math.max(...boxes.map((b) => b.x + b.width)));
    const bottom = Math.ceil(Math.max(...boxes.map((b) => b.y + b.height)));
    const shot = decodePng(await page.screenshot({ clip: { x, y, width: right - x, height: bottom - y } }));
    return boxes.map((box) => {
        const colours = { red: 0, green: 0, blue: 0, magenta: 0 };
        for (let row = Math.ceil(box.y - y); row < Math.floor(box.y + box.height - y); ++row) {
            for (let column = Math.ceil(box.x - x); column < Math.floor(box.x + box.width - x); ++column) {
                const at = (row * shot.width + column) * shot.channels;
                const [r, g, b] = shot.data.subarray(at, at + 3);
                if (r > 200 && g < 60 && b > 200)
                    ++colours.magenta;
                else if (Math.max(r, g, b) - Math.min(r, g, b) >= 96)
                    ++colours[r >= g && r >= b ? 'red' : g >= b ? 'green' : 'blue'];
            }
        }
        return colours;
    });
}
