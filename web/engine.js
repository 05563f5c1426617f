// The lesson's engine, compiled to WebAssembly: every rule of the lesson comes from here.

import { createTextSystem } from './textsystem.js';
import { readGlyphFiles } from './glyphs.js';

// The engine's factory, loaded before this module as a classic script. Its tables (form) are read
// once. The glyph files are asked for as soon as the engine names them, and arrive while the page
// measures its fonts.
export async function loadEngine() {
    const create = globalThis.createTvarolabEngine;
    if (typeof create !== 'function')
        throw new Error('Jádro lekce (tvarolab_engine.js) se nenačetlo.');
    const module = await create();
    const form = module.form();
    const glyphFiles = readGlyphFiles(module, form);
    const textSystem = await createTextSystem(form.sizes.windowFontPixels);
    performance.mark('tvarolab-fonts'); // for the start-up benchmark
    return { module, form, engine: new module.PageEngine(textSystem), glyphFiles };
}
