// The README's example game, as the page's tests play it: its input, its output as the README's
// block shows it, what the terminal shows of it, and the game typed into a page key by key.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const readme = readFileSync(join(here, '../README.md'), 'utf8');

// The README's example: its input, and its output as the block under it shows it.
export const example_input = '0\n0\nf4\nzz\n:q\n';
export const example_answers = ['0', '0', 'f4', 'zz', ':q'];
export const example_lines = (() => {
    const block = readme.split('\n');
    const first = block.findIndex(l => l.startsWith('    input black ai level'));
    const last = block.findIndex((l, i) => i > first && !l.startsWith('    '));
    return block
        .slice(first, last)
        .map(l => l.slice(4).trimEnd())
        .filter((l, i, a) => i < a.length - 1 || l);
})();

// What the terminal shows of an output: each typed answer echoed after the prompt it answers.
export function screen_of(output_lines, answers) {
    let text = output_lines.join('\n');
    let at = 0;
    for (const answer of answers) {
        at = text.indexOf('>', at);
        text = text.slice(0, at + 1) + ' ' + answer + '\n' + text.slice(at + 1).replace(/^ /, '');
        at += answer.length + 2;
    }
    return text
        .split('\n')
        .map(l => l.trimEnd())
        .join('\n')
        .replace(/\n+$/, '');
}
export const trimmed = transcript =>
    transcript
        .split('\n')
        .map(l => l.trimEnd())
        .join('\n');

// The README's example typed at the terminal as a person types: each answer once its prompt is
// there, key by key; then its exact output on the terminal and in the transcript.
export async function play_example(s) {
    await s.click('#terminal');
    for (let i = 0; i < example_answers.length; ++i) {
        await s.prompt(i + 1);
        await s.browser.type(example_answers[i] + '\r', 15);
    }
    await s.ended();
    assert.equal(await s.text(), screen_of(example_lines, example_answers));
    assert.equal(trimmed(await s.transcript()), example_lines.join('\n'));
    assert.equal(await s.ending(), 'you quit the game');
}
