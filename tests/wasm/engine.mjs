// Loads the WebAssembly engine (the single script that emscripten writes) in Node.
import { createRequire } from 'node:module';
import { resolve } from 'node:path';

export async function loadEngine(path) {
    const require = createRequire(import.meta.url);
    const create = require(resolve(path));
    return create();
}

// FNV-1a over the bytes, as the native side computes it.
export function hashOf(bytes) {
    let hash = 2166136261;
    for (let i = 0; i < bytes.length; ++i)
        hash = Math.imul(hash ^ bytes[i], 16777619) >>> 0;
    return hash;
}
