// The button bar steps through the commands: the engine says which command comes next, then the
// pass runs, whether the selection changed or not.

import { byId } from './controls.js';

const Steps = { SpeedButton4: 0, SpeedButton3: 1, SpeedButton5: 2 }; // to the start, back, forward

export function connectNavigation(module, commandSelector, pass) {
    for (const [name, step] of Object.entries(Steps))
        byId(name).addEventListener('click', () => {
            commandSelector.select(module.navigate(commandSelector.selectedIndex, step));
            pass.UpdateLesson();
        });
}
