// The lesson's page: the window of the desktop lesson, control for control, driven by the
// engine. Start-up as the platform's: the window and its controls are made, its timer runs, and
// FormCreate's set-up fills them; an error in the set-up is reported and cuts it short.

import { loadEngine } from './engine.js';
import { byId, createSelectors, describe, pageKeys, touchDrag } from './controls.js';
import { LessonPass } from './pass.js';
import { SetUp } from './setup.js';
import { connectNavigation } from './navigation.js';
import { startBanner } from './banner.js';
import { createScheme } from './scheme.js';
import { fitToWindow } from './fit.js';
import { connectMagnifier } from './magnifier.js';
import { connectMenus } from './menus.js';
import { connectAids } from './aids.js';
import { keepForOffline } from './offline.js';

function showError(caption, text) {
    const dialog = byId('ErrorDialog');
    byId('ErrorTitle').textContent = caption;
    byId('ErrorText').textContent = text;
    byId('ErrorOk').addEventListener('click', () => dialog.close(), { once: true });
    dialog.addEventListener('close', () => byId('Memo1').focus(), { once: true });
    dialog.showModal();
}

function pageMessage(text) {
    const message = byId('PageMessage');
    message.textContent = text;
    message.hidden = false;
    document.documentElement.dataset.state = 'unavailable';
}

async function start() {
    let loaded;
    try {
        loaded = await loadEngine();
    } catch (error) {
        pageMessage('Jádro lekce se nepodařilo spustit: ' + (error?.message ?? error));
        return;
    }
    const { module, form, engine, glyphFiles } = loaded;

    // The window with its controls, as the form resource makes it.
    const sliders = ['TrackBar2', 'TrackBar3', 'TrackBar4', 'TrackBar5'].map(byId);
    const selectors = createSelectors(form.selectorRows.length, () => {});
    const scheme = createScheme(module, form.sizes.lightFace);
    const pass = new LessonPass(engine, selectors, sliders, form.sizes);
    sliders[0].addEventListener('input', () => pass.UpdateLesson()); // TrackBar2Change
    for (const slider of sliders) {
        pageKeys(slider, form.sliderPageStep);
        touchDrag(slider);
    }
    connectNavigation(module, selectors[0], pass);
    connectMagnifier(module, pass);
    const aids = connectAids(module, pass); // after the loupe, whose drawing on a pass it keeps
    byId('Memo2').setAttribute('aria-label', form.texts.commentPanelName);
    describe(byId('Memo2'), form.texts.commentPanelDescription);
    byId('Banner').setAttribute('aria-roledescription', 'titulek');
    describe(byId('Banner'), form.texts.bannerDescription);
    byId('Window').hidden = false;
    fitToWindow(byId('Window'), form.sizes);
    keepForOffline();
    byId('Memo1').focus();
    startBanner(module, form, scheme); // Timer1 runs from the start, whatever the set-up does

    // Memo1's menu is the memo's own, there from the start; the picture's needs the drawing area.
    let pictureReady = false;
    connectMenus(module, engine, { pictureReady: () => pictureReady, caption: form.texts.caption, aids });

    const failure = await new SetUp(module, form, engine, { selectors, sliders, pass, scheme, glyphFiles }).FormCreate();
    pictureReady = !failure;
    if (failure)
        showError(form.texts.caption, failure.message);
    document.documentElement.dataset.state = failure ? 'cut-short' : 'ready';
    performance.mark('tvarolab-set-up'); // for the start-up benchmark
}

// As a module the page runs once the document is parsed; bundled into the single file, it runs as
// a classic script in the head and waits for the rest.
const run = () => start().catch((error) => {
    pageMessage('Lekce se nespustila kvůli chybě: ' + (error?.message ?? error));
});
if (document.readyState === 'loading')
    document.addEventListener('DOMContentLoaded', run, { once: true });
else
    run();
