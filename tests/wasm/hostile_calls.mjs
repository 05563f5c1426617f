// The JavaScript API called with values no control would give: each call is refused with an
// error, or clamped as the desktop's controls clamp; a refused call changes nothing, and after
// every call the engine still draws and writes exactly what a fresh one does.
//   node hostile_calls.mjs ENGINE_JS
import { loadEngine, hashOf } from './engine.mjs';

const m = await loadEngine(process.argv[2]);
const INT_MAX = 2 ** 31 - 1, INT_MIN = -(2 ** 31);
const none = Array(10).fill(-1);
const choices = (positions, selections = none, edit2 = '') => ({ positions, selections, edit2 });
// Every selector chosen, so that nothing of an earlier pass carries over.
const everything = choices([20, 30, 120, 200], [3, 2, 1, 2, 4, 3, 0, 1, 2, 3], 'x');
const stateOf = (engine) => JSON.stringify([engine.listing(), hashOf(engine.pixels())]);
const fresh = new m.Engine();
const sound = JSON.stringify(fresh.update(everything)) + stateOf(fresh);
const labels = (view) => view.coordinateLabels.join(', ');

// [what, call, expected]: 'refused' (the engine's RangeError), 'rejected' (the bindings' own
// error for a value of the wrong type), or a check of what the call returned (and of the engine).
const rows = [
    ['navigate: a selection past the commands chooses from nothing', (e) => m.navigate(99, 2),
     (r) => r === m.navigate(-1, 2)],
    ['navigate: a negative selection likewise', (e) => m.navigate(-5, 1), (r) => r === m.navigate(-1, 1)],
    ['navigate: a step that is no button', (e) => m.navigate(0, 3), 'refused'],
    ['navigate: a negative step', (e) => m.navigate(0, -1), 'refused'],
    ['navigate: NaN', (e) => m.navigate(NaN, 0), 'refused'],
    ['navigate: Infinity', (e) => m.navigate(Infinity, 0), 'refused'],
    ['navigate: past int', (e) => m.navigate(2 ** 31, 0), 'refused'],
    ['navigate: a fraction', (e) => m.navigate(1.5, 0), 'refused'],
    ['update: positions at the ends of int and beyond clamp to the sliders',
     (e) => e.update(choices([INT_MAX, INT_MIN, 2 ** 53, -Infinity])),
     (r) => labels(r) === 'X0 = 150, Y0 = 0, X1 = 150, Y1 = 0'],
    ['update: a fraction rounds as a slider snaps', (e) => e.update(choices([10.4, 10.6, 0, 0])),
     (r) => labels(r) === 'X0 = 10, Y0 = 11, X1 = 0, Y1 = 0'],
    ['update: NaN for a position', (e) => e.update(choices([0, NaN, 0, 0])), 'refused'],
    ['update: selections outside the items choose nothing',
     (e) => e.update(choices([1, 2, 3, 4], [6, -7, INT_MAX, INT_MIN, 99, 8, 1, 8, 9, 8])),
     (r) => r.edit1 === null || r.edit1 === ''],
    ['update: a fraction for a selection', (e) => e.update(choices([0, 0, 0, 0], [0.5, ...none.slice(1)])),
     'refused'],
    ['update: NaN for a selection', (e) => e.update(choices([0, 0, 0, 0], [NaN, ...none.slice(1)])),
     'refused'],
    ['update: too few positions', (e) => e.update(choices([0, 0, 0])), 'rejected'],
    ['update: selections missing', (e) => e.update({ positions: [0, 0, 0, 0], edit2: '' }), 'rejected'],
    ['update: a number for the text', (e) => e.update(choices([0, 0, 0, 0], none, 5)), 'rejected'],
    ['update: a numeric string reads as JavaScript reads it', (e) => e.update(choices(['5', 0, 0, 0])),
     (r) => labels(r) === 'X0 = 5, Y0 = 0, X1 = 0, Y1 = 0'],
    ['update: a word for a position', (e) => e.update(choices(['five', 0, 0, 0])), 'refused'],
    ['update: lone surrogates in the text', (e) => e.update(choices([0, 0, 0, 0], none, '\uD800typed\uDFFF\uDC00')),
     (r, e) => e.listing().some((line) => line.includes('\uD800typed\uDFFF'))],
    ['update: NUL in the text', (e) => e.update(choices([0, 0, 0, 0], none, 'typed\0text')),
     (r, e) => e.listing().some((line) => line.includes('typed\0text'))],
    ['update: a megabyte of text is cut as an edit field cuts it',
     (e) => e.update(choices([0, 0, 0, 0], none, 'x'.repeat(1 << 20))),
     (r, e) => Math.max(...e.listing().map((line) => line.length)) < 33000],
    ['listing and project before any pass', (e) => [e.listing(), e.project()], (r) => r[1].length === 4],
    ['a picture file of a type that is none', (e) => e.pictureFile(2), 'refused'],
    ['a picture file of a negative type', (e) => e.pictureFile(-1), 'refused'],
    ['a picture file of type NaN', (e) => e.pictureFile(NaN), 'refused'],
    ['a PNG before any pass is the cleared area', (e) => e.pictureFile(0),
     (r) => r instanceof Uint8Array && r[1] === 0x50 && r.length < 4000],
    ['a BMP before any pass', (e) => e.pictureFile(1), (r) => r.length === 54 + 452 * 425],
    ['an archive stamped with no time', (e) => e.projectArchive(undefined), 'refused'],
    ['an archive stamped with too few fields', (e) => e.projectArchive([2026, 1, 1]), 'refused'],
    ['an archive stamped with text', (e) => e.projectArchive(['2026', 1, 1, 0, 0, 0]), 'refused'],
    ['an archive stamped far outside zip\'s years', (e) => e.projectArchive([-1e9, 99, 99, 99, 99, 99]),
     (r) => r instanceof Uint8Array && r[0] === 0x50 && r[1] === 0x4b],
    ['the project as bytes holds the four files', (e) => e.projectFiles(),
     (r) => r.length === 4 && r.every((f) => f.bytes instanceof Uint8Array && f.bytes.length > 0)],
    ['a line count that is no number', () => m.projectSaved('x', NaN), 'refused'],
    ['a file name with a suffix in capitals', () => m.pictureTypeOfName('a.BmP'), (r) => r === 1],
    ['a file name whose suffix is a folder\'s', () => m.pictureTypeOfName('a.bmp/b'), (r) => r === -1],
    ['the aids before any pass: no command, no marks, no sentence', () => new m.Engine().aids(),
     (r) => r.marks.length === 0 && r.box === null && r.emptyReason === null && r.description.length > 0],
    ['the drawing area cleared twice', (e) => { e.clearDrawingArea(); e.clearDrawingArea(); }, () => true],
    ['a thousand banner steps', () => {
        const b = new m.Banner();
        for (let i = 0; i < 1000; ++i) b.step();
        const p = b.position();
        b.delete();
        return p;
    }, (p) => p >= 1 && p <= 20],
    ['pen: a style that is no style', (e, d) => d.setPen(0, 6, 1), 'refused'],
    ['pen: a width beyond any picture', (e, d) => d.setPen(0, 0, 1e4), 'refused'],
    ['pen: a negative width draws as the thinnest', (e, d) => { d.setPen(0, 0, -5); d.lineTo(10, 10); }, () => true],
    ['pen: a negative colour', (e, d) => d.setPen(-1, 0, 1), 'refused'],
    ['brush: a colour past 32 bits', (e, d) => d.setBrush(2 ** 32, 0), 'refused'],
    ['brush: a style that is no style', (e, d) => d.setBrush(0, 8), 'refused'],
    ['shapes across the whole int range', (e, d) => {
        d.setPen(255, 0, 3);
        d.setBrush(65280, 6);
        d.rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
        d.ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
        d.ellipse(-40000, -40000, 40000, 40000);
        d.moveTo(INT_MIN, INT_MAX);
        d.lineTo(INT_MAX, INT_MIN);
        d.setPixel(-1, -1, 0);
        return d.pixel(INT_MAX, INT_MIN);
    }, (r) => r === 0xFFFFFF],
    ['item texts of a selector that does not exist', () => m.itemTexts(10), 'refused'],
    ['item texts of a negative selector', () => m.itemTexts(-1), 'refused'],
    ['item texts of every selector', () => [0, 1, 2, 3, 4, 5, 6, 7, 8, 9].map((s) => m.itemTexts(s).length),
     (r) => r[0] === 6 && r[6] === 0],
    ['the prompt of a fraction of a selector', () => m.prompt(0.5), 'refused'],
    ['a readable blue on NaN', () => m.readableBlue(NaN), 'refused'],
    ['a readable blue on black and on white', () => [m.readableBlue(0), m.readableBlue(0xFFFFFF)],
     (r) => r[1] === 0xFF0000 && r[0] !== 0xFF0000],
    ['the banner strip on a colour past 32 bits', () => m.everyShadeReadsOn(2 ** 40), 'refused'],
    ['a coordinate past int', (e, d) => d.rectangle(0, 0, 2 ** 31, 5), 'refused'],
    ['a coordinate NaN', (e, d) => d.lineTo(NaN, 0), 'refused'],
    ['a glyph whose pixels are not its sides', () => m.clearGlyphBackground(new Uint8Array(10), 2, 2), 'refused'],
    ['a glyph of NaN sides', () => m.clearGlyphBackground(new Uint8Array(16), NaN, 2), 'refused'],
    ['a glyph larger than any button picture', () => m.clearGlyphBackground(new Uint8Array(4 * 300 * 300), 300, 300),
     'refused'],
    ['a glyph of one colour becomes wholly transparent', () => m.clearGlyphBackground(new Uint8Array(16).fill(7), 2, 2),
     (r) => r.length === 16 && r.every((byte) => byte === 0)],
    ['glyph checks of a file that is no bitmap, and of too large a one',
     () => [m.glyphProblem(new TextEncoder().encode('\x89PNG not a bitmap at all')),
            m.glyphProblem({ length: 2 ** 40 })],
     (r) => r[0] === m.form().fileReasons.notABitmap && r[1] === m.form().fileReasons.tooLarge],
    ['glyph check of a header cut short before its pixels', () => {
        const header = new Uint8Array(54);
        header.set([0x42, 0x4D], 0);
        new DataView(header.buffer).setUint32(10, 54, true);
        new DataView(header.buffer).setUint32(14, 40, true);
        new DataView(header.buffer).setInt32(18, 16, true);
        new DataView(header.buffer).setInt32(22, 16, true);
        new DataView(header.buffer).setUint16(28, 24, true);
        return m.glyphProblem(header);
    }, (r) => r === 'soubor je neúplný'],
    ['a text system that answers nonsense', () => {
        const nonsense = [NaN, -5, 1e300, 'wide', [1, 2], {}, null, undefined];
        let turn = 0;
        const host = {
            families: () => ['Tahoma', 42, null, 'x'.repeat(1e5), ...Array(20000).fill('Arial')],
            extent: () => [nonsense[turn++ % nonsense.length], nonsense[turn % nonsense.length]],
            draw: () => 'nothing',
        };
        const page = new m.PageEngine(host);
        const items = page.fontItems();
        for (let i = 0; i < 20; ++i)
            page.update(choices([10, 10, 140, 240], [5, 0, 0, 0, 0, 0, i % items.length, 0, 0, 0]));
        page.delete();
        return items;
    }, (items) => items.includes('Tahoma') && items.every((item) => item.length <= 256)],
    ['a text system that is no object', () => new m.PageEngine(undefined), 'rejected'],
    ['the loupe\'s readout of a fraction of a pixel', () => m.pixelText(1.5, 2), 'refused'],
    ['the name of a colour past 32 bits', () => m.colorName(2 ** 32), 'refused'],
    ['the pixel under a pointer far outside, and NaN', () => [m.magnifiedPixel(-1e9, 1e300), m.magnifiedPixel(NaN, NaN)],
     (r) => r[0].x === 0 && r[0].y === 424 && r[1].x === 0 && r[1].y === 0],
];

const failures = [];
for (const [what, call, expected] of rows) {
    const e = new m.Engine();
    e.update(everything);
    const d = new m.Drawing();
    const before = stateOf(e), pictureBefore = hashOf(d.pixels());
    let result, error;
    try {
        result = call(e, d);
    } catch (thrown) {
        error = thrown;
    }
    if (expected === 'refused' || expected === 'rejected') {
        const right = expected === 'refused'
            ? error instanceof RangeError
            : error instanceof Error && !/is not a function/.test(error.message);
        if (!right)
            failures.push(`${what}: not ${expected}: ${error ? error.message : JSON.stringify(result)}`);
        else if (stateOf(e) !== before || hashOf(d.pixels()) !== pictureBefore)
            failures.push(`${what}: refused (${error.message}), but changed the engine`);
    } else if (error) {
        failures.push(`${what}: refused: ${error.message}`);
    } else if (!expected(result, e)) {
        failures.push(`${what}: returned ${JSON.stringify(result).slice(0, 200)}`);
    }
    const after = JSON.stringify(e.update(everything)) + stateOf(e);
    if (after !== sound)
        failures.push(`${what}: the next pass differs from a fresh engine's`);
    e.delete();
    d.delete();
}
console.log(`${rows.length - failures.length} of ${rows.length} hostile calls handled`);
if (failures.length) {
    console.error(failures.join('\n'));
    process.exit(1);
}
