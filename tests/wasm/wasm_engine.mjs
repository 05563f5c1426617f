// The WebAssembly engine against the native one: every picture of the reference corpus drawn
// through the API's canvas, a walk of update passes, the navigation and the banner, each with
// the same bytes and texts as the native build.
//   node wasm_engine.mjs ENGINE_JS ENGINE_CASES CORPUS_DIR
import { execFileSync } from 'node:child_process';
import { loadEngine, hashOf } from './engine.mjs';

const [enginePath, casesTool, corpus] = process.argv.slice(2);
const engine = await loadEngine(enginePath);
const native = JSON.parse(execFileSync(casesTool, [corpus], { maxBuffer: 1 << 30 }).toString());

const failures = [];
function check(what, actual, expected) {
    const a = JSON.stringify(actual), e = JSON.stringify(expected);
    if (a !== e && failures.length < 20)
        failures.push(`${what}:\n    WebAssembly ${a.slice(0, 300)}\n    native      ${e.slice(0, 300)}`);
    return a === e;
}

// The corpus's operations, as the reference renderer writes them.
const penStyles = { solid: 0, dash: 1, dot: 2, dashdot: 3, dashdotdot: 4, clear: 5 };
const brushStyles = { solid: 0, clear: 1, horizontal: 2, vertical: 3, fdiagonal: 4,
                      bdiagonal: 5, cross: 6, diagcross: 7 };
// The platform's colour from the renderer's RRGGBB.
const color = (rgb) => {
    const v = parseInt(rgb, 16);
    return ((v & 0xFF) << 16 | (v & 0xFF00) | (v >> 16 & 0xFF)) >>> 0;
};
function replay(drawing, ops) {
    for (const op of ops) {
        const [cmd, ...a] = op.split(/ +/).filter((f) => f);
        const n = a.map(Number);
        switch (cmd) {
        case 'pen': drawing.setPen(color(a[0]), penStyles[a[1]], n[2]); break;
        case 'brush': drawing.setBrush(color(a[0]), brushStyles[a[1]]); break;
        case 'moveto': drawing.moveTo(n[0], n[1]); break;
        case 'lineto': drawing.lineTo(n[0], n[1]); break;
        case 'rect': drawing.rectangle(n[0], n[1], n[2], n[3]); break;
        case 'ellipse': drawing.ellipse(n[0], n[1], n[2], n[3]); break;
        case 'pixel': drawing.setPixel(n[0], n[1], color(a[2])); break;
        case 'fill': drawing.fill(color(a[0])); break;
        default: throw new Error(`unknown operation: ${op}`);
        }
    }
}

let samePictures = 0;
for (const picture of native.pictures) {
    const drawing = new engine.Drawing();
    replay(drawing, picture.ops);
    samePictures += check(`picture ${picture.name}`, hashOf(drawing.pixels()), picture.hash);
    drawing.delete();
}

const lesson = new engine.Engine();
let samePasses = 0;
for (const [i, pass] of native.passes.entries()) {
    const view = lesson.update({ positions: pass.positions, selections: pass.selections,
                                 edit2: pass.edit2 });
    let same = true;
    for (const key of ['coordinateLabels', 'lineLabelsVisible', 'label14', 'label15', 'edit1',
                       'memo1', 'memo2'])
        same = check(`pass ${i}: ${key}`, view[key], pass[key]) && same;
    same = check(`pass ${i}: edit2`, view.edit2, pass.edit2Shown) && same;
    same = check(`pass ${i}: listing`, lesson.listing(), pass.listing) && same;
    same = check(`pass ${i}: commented lines`, lesson.projectCommentedLines(), pass.commentedLines) && same;
    same = check(`pass ${i}: pixels`, hashOf(lesson.pixels()), pass.hash) && same;
    if (pass.projectNames) {
        const files = lesson.project();
        same = check(`pass ${i}: project files`, files.map((f) => f.name), pass.projectNames) && same;
        same = check(`pass ${i}: project texts`, files.map((f) => f.contents), pass.projectContents) && same;
    }
    samePasses += same;
}
lesson.delete();

let sameSteps = 0;
for (const [selection, step, expected] of native.navigation)
    sameSteps += check(`navigate(${selection}, ${step})`, engine.navigate(selection, step), expected);
const banner = new engine.Banner();
let sameTicks = 0;
for (const [tick, [x, character, shade]] of native.banner.entries()) {
    const cell = banner.step();
    sameTicks += check(`banner tick ${tick}`, [cell.x, cell.character.charCodeAt(0), cell.shade],
                       [x, character, shade]);
}
banner.delete();

console.log(`${samePictures} of ${native.pictures.length} pictures, ${samePasses} of ` +
            `${native.passes.length} passes, ${sameSteps} of ${native.navigation.length} ` +
            `navigation steps and ${sameTicks} of ${native.banner.length} banner ticks as native`);
if (failures.length) {
    console.error(failures.join('\n'));
    process.exit(1);
}
