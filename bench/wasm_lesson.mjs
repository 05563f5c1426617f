// The update pass of the WebAssembly engine in Node, through its JavaScript API, in the states
// that bench_lesson times natively: a filled rectangle, an ellipse, a wide-pen ellipse.
//   node bench/wasm_lesson.mjs build/wasm-engine/tvarolab_engine.js
import { createRequire } from 'node:module';
import { resolve } from 'node:path';
import { performance } from 'node:perf_hooks';

const create = createRequire(import.meta.url)(resolve(process.argv[2]));
const engine = new (await create()).Engine();
const samples = 3000;

function timeEach(step) {
    const micros = [];
    for (let i = 0; i < samples; ++i) {
        const start = performance.now();
        step(i);
        micros.push((performance.now() - start) * 1000);
    }
    micros.sort((a, b) => a - b);
    return [micros[samples >> 1], micros[Math.floor(samples * 99 / 100)]];
}

function report(what, [median, p99]) {
    console.log(`${what.padEnd(44)} median ${median.toFixed(1).padStart(8)} us   ` +
                `p99 ${p99.toFixed(1).padStart(8)} us`);
}

// The command, pen colour, pen width and brush colour that bench_lesson picks.
const selections = [2, 1, -1, 1, 3, -1, -1, -1, -1, -1];
const positions = [10, 10, 140, 240];
const pass = (i) => {
    positions[2] = 100 + i % 40;
    engine.update({ positions, selections, edit2: '' });
};
timeEach(pass); // warm up: the engine's code is compiled as it first runs
report('update pass, WebAssembly (rectangle)', timeEach(pass));
selections[0] = 3;
report('update pass, WebAssembly (ellipse)', timeEach(pass));
selections[3] = 2; // the thick pen, 3 pixels
report('update pass, WebAssembly (wide-pen ellipse)', timeEach(pass));
