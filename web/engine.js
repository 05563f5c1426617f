// The lesson's engine, compiled to WebAssembly: every rule of the lesson comes from here.

import { createTextSystem } from './textsystem.js';

// The engine's factory, loaded before this module as a classic script.
export async function loadEngine() {
    const create = globalThis.createTvarolabEngine;
    if (typeof create !== 'function')
        throw new Error('Jádro lekce (tvarolab_engine.js) se nenačetlo.');
    const module = await create();
    const textSystem = await createTextSystem(module.form().sizes.windowFontPixels);
    return { module, engine: new module.PageEngine(textSystem) };
}
