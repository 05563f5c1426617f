// The update pass through the page: the controls read into the engine's choices, its answer
// written back, the drawing area painted from the engine's pixels.

import { byId } from './controls.js';

// A text written only where it changes: writing the same text again still costs the browser a
// new layout of the control, and a drag changes one readout and a line or two of the listing.
function setText(element, text) {
    if (element.textContent !== text)
        element.textContent = text;
}
function setValue(field, text) {
    if (field.value !== text)
        field.value = text;
}

export class LessonPass {
    constructor(engine, selectors, sliders, imageSize) {
        this.engine = engine;
        this.selectors = selectors;
        this.sliders = sliders;
        this.image = byId('Image1').getContext('2d');
        this.imageSize = imageSize;
        this.readouts = ['Label10', 'Label11', 'Label12', 'Label13'].map(byId);
    }

    // TrackBar2Change: every change of a slider or a selector runs it.
    UpdateLesson() {
        const view = this.engine.update({
            positions: this.sliders.map((slider) => Number(slider.value)),
            selections: this.selectors.map((selector) => selector.selectedIndex),
            edit2: byId('Edit2').value,
        });
        view.coordinateLabels.forEach((text, i) => setText(this.readouts[i], text));
        for (const [name, text] of [['Label14', view.label14], ['Label15', view.label15]]) {
            const label = byId(name);
            if (text !== null)
                setText(label, text);
            label.hidden = !view.lineLabelsVisible;
        }
        for (const [name, text] of [['Edit1', view.edit1], ['Edit2', view.edit2]])
            if (text !== null)
                setValue(byId(name), text);
        setValue(byId('Memo1'), view.memo1.join('\n'));
        setValue(byId('Memo2'), view.memo2.join('\n'));
        this.paint();
    }

    // The drawing area shows the engine's bitmap pixel for pixel.
    paint() {
        const { imageWidth: width, imageHeight: height } = this.imageSize;
        const pixels = this.engine.pixels(); // a view of the engine's memory, read at once
        this.image.putImageData(new ImageData(
            new Uint8ClampedArray(pixels.buffer, pixels.byteOffset, width * height * 4), width, height), 0, 0);
        this.onPaint?.();
    }
}
