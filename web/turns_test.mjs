// The page plays fair, in real browsers: a tap answers only the prompt that asks for it, once; the
// computer's turn is said while it lasts; a new game can be had at any moment; and the status
// line says each thing once. Each case is one test (test_cases.mjs), run with the arguments of
// page_test_kit.mjs.
import assert from 'node:assert/strict';
import { first_prompt } from './page_session.mjs';
import { check_transcript, names_from_output, open, phone } from './page_test_kit.mjs';
import { run_cases } from './test_cases.mjs';

// Every message of the program's worker reaches the page five seconds late, in order: the page is
// slow to hear the program, as a loaded phone is, and a tap can come while the program is busy
// (five seconds: with eight browsers on a machine of two cores, each tap took up to two).
const late_ms = 5000;
const late_worker = `() => {
    const late_ms = ${late_ms};
    const Real = window.Worker;
    window.Worker = class extends Real {
        set onmessage(handler) {
            super.onmessage = handler && (event => setTimeout(() => handler(event), late_ms));
        }
    };
}`;

// Every text the status line takes, in order, kept by an observer of it.
function status_log(s) {
    return s.evaluate(() => {
        const status = document.getElementById('status');
        window.said = [status.textContent];
        new MutationObserver(() => window.said.push(status.textContent)).observe(status, {
            childList: true,
            characterData: true,
            subtree: true,
        });
    });
}

const keys_play = s =>
    s.until(
        () =>
            s.evaluate(
                () =>
                    document.querySelector('#board .square').getAttribute('aria-disabled') ===
                    'false',
            ),
        'the square keys to play',
    );
// Long enough for what the program writes to have reached the page (its worker not slowed).
const settle = (ms = 3000) => new Promise(resolve => setTimeout(resolve, ms));

// Where a script can run before the page's own (not in WebKit, whose driver cannot): the worker
// slowed down.
const before_the_page = {
    // A tap counts only at a prompt that asks for it, once: a second tap on "0", a square tapped
    // at a level prompt, a square tapped again and another while the computer is to move, all do
    // nothing, and are not kept for later; the keys say (and show) that they are inactive then.
    async TapsOutOfTurnPlayNothing(engine) {
        const s = await open(engine, undefined, { ...phone(390, 844), init: late_worker });
        // The output at `ending`, and still there a while later: what the tap would have
        // answered had it counted has had time to come (the worker's messages late_ms late).
        const at = async (ending, what) => {
            await s.until(
                async () => (await s.transcript()).endsWith(ending),
                `the output to end at "${ending.trim()}"`,
            );
            await settle(late_ms + 1000);
            assert.ok(
                (await s.transcript()).endsWith(ending),
                `${what}:\n${(await s.transcript()).slice(-200)}`,
            );
        };
        await s.until(
            async () => /black's level/.test(await s.status_line()),
            "black's level asked",
        );
        await s.tap('0');
        await s.tap('0', true);
        await at('input white ai level(0 is human).> ', 'a second 0 answered white');
        await s.tap('d4', true);
        await at('input white ai level(0 is human).> ', 'a square answered a level');
        await s.tap('2');
        await keys_play(s);
        // What a key that does nothing now looks like, against one that plays.
        const look = () =>
            s.evaluate(() =>
                ['#board .square', '[data-kind=level]'].map(k => {
                    const key = document.querySelector(k);
                    const style = getComputedStyle(key);
                    return [
                        key.getAttribute('aria-disabled'),
                        style.backgroundColor,
                        style.opacity,
                    ];
                }),
            );
        const playing = await look();
        await s.tap('f4');
        await s.tap('f4', true);
        await s.tap('c5', true);
        const idle = await look();
        assert.deepEqual([playing[0][0], idle[0][0], playing[1][0]], ['false', 'true', 'true']);
        assert.notDeepEqual(
            idle[0].slice(1),
            playing[0].slice(1),
            'an inactive square looks as an active one',
        );
        assert.ok(Number(playing[1][2]) < 1, 'an inactive level key looks as an active one');
        await keys_play(s);
        await at('black> ', 'a tap made out of turn was played');
        const transcript = await s.transcript();
        assert.equal(transcript.match(/black> (you put|can't put)/g).length, 1, transcript);
        await s.browser.press('Control+D');
        await s.ended();
        check_transcript(await s.transcript(), '0\n2\nf4\n');
        await s.close();
    },
};

const every_engine = {
    // From the moment the computer is to move until its move is written, the status line says
    // that it is thinking, whatever the computer writes meanwhile (level 3 writes its scores).
    async ThinkingIsSaid(engine) {
        const s = await open(engine);
        await status_log(s);
        await s.click('0');
        await s.click('3');
        for (let moves = 0; moves < 3; ++moves) {
            await keys_play(s);
            const playable = await s.evaluate(() =>
                [...document.querySelectorAll('#board .playable')].map(k =>
                    k.getAttribute('aria-label').slice(0, 2),
                ),
            );
            await s.click(playable[0]);
            await s.until(
                async () => (await s.transcript()).split('wihte> ').length - 1 > moves,
                'a white prompt',
            );
        }
        await keys_play(s);
        const said = await s.evaluate(() => window.said);
        const transcript = await s.transcript();
        for (const [, square] of transcript.matchAll(/wihte> [-\d sp=]*you put ([a-h][1-8])\./g)) {
            const put = said.findIndex(t => new RegExp(`white put ${square}`).test(t));
            assert.ok(put > 0, `white's ${square} never said:\n${said.join('\n')}`);
            assert.match(
                said[put - 1],
                /white is thinking$/,
                `before white's ${square}:\n${said.join('\n')}`,
            );
        }
        await s.close();
    },

    // "new game" asks once more during a game, which goes on meanwhile (a question left
    // unanswered goes after a while), and then starts a new one at once; after the end of a game
    // the on-screen Enter starts one too, as the hardware Enter does; and so in the games after
    // the first.
    async NewGameAtAnyTime(engine) {
        const s = await open(engine);
        const fresh = async () => {
            await s.until(async () => (await s.transcript()) === first_prompt, 'a new game');
            await s.shows(first_prompt);
            assert.ok((await s.square_names()).every(n => /^[a-h][1-8], empty$/.test(n)));
            assert.match(await s.status_line(), /^black's level/);
        };
        for (let game = 0; game < 2; ++game) {
            await s.click('0');
            await s.click('0');
            await keys_play(s);
            await s.click('f4');
            await s.until(async () => /wihte> $/.test(await s.transcript()), "white's prompt");
            const before = await s.transcript();
            await s.click('new game');
            await settle();
            assert.equal(await s.transcript(), before, 'one tap on "new game" ended the game');
            if (game === 0) {
                // Unanswered, the question goes after a while, and a tap asks it again.
                await s.until(
                    async () =>
                        (await s.evaluate(
                            () => document.getElementById('new-game').textContent,
                        )) === 'new game',
                    '"new game" again',
                    10000,
                );
                await s.click('new game');
            }
            await s.click('end this game?');
            await fresh();
        }
        await s.click('0');
        await s.click('0');
        await keys_play(s);
        await s.click(':q');
        await s.ended();
        await s.click('Enter');
        await fresh();
        await s.close();
    },

    // The status line takes new words only: through a game and its end it never takes the text
    // it has, nor a word of its own in between ("playing").
    async LiveRegionSaysEachThingOnce(engine) {
        const s = await open(engine);
        await status_log(s);
        await s.click('0');
        await s.click('1');
        for (let moves = 0; moves < 4; ++moves) {
            await keys_play(s);
            const playable = await s.evaluate(() =>
                [...document.querySelectorAll('#board .playable')].map(k =>
                    k.getAttribute('aria-label').slice(0, 2),
                ),
            );
            const before = (await s.transcript()).length;
            await s.click(moves === 1 ? 'd4' : playable[0]);
            await s.until(async () => (await s.transcript()).length > before, 'an answer');
        }
        await keys_play(s);
        await s.click(':q');
        await s.ended();
        const said = await s.evaluate(() => window.said);
        for (let i = 1; i < said.length; ++i) {
            assert.notEqual(
                said[i],
                said[i - 1],
                `said twice:\n${said.slice(0, i + 1).join('\n')}`,
            );
            assert.ok(said[i] && said[i] !== 'playing', `"${said[i]}" said:\n${said.join('\n')}`);
        }
        await s.close();
    },
};

const in_chromium = {
    // Two people's game typed ahead whose end is a pass and a move made for the only square
    // left: each said under its own side's name, the result with its score, and the squares
    // named for the last board.
    async PassAndForcedMoveSaid() {
        const moves = (
            'c5 c6 d6 e6 c7 b4 f4 f5 e7 f7 a3 e8 f6 b7 a8 c4 d8 d7 f8 c8 b8 a4 b5 a6 a5 b6 ' +
            'a7 g8 h8 g6 h6 h5 d3 h7 g7 g4 b3 d2 c2 b1 h4 h3 e2 f3 h2 d1 f1 g5 g2 e3 b2'
        ).split(' ');
        const s = await open('Chromium');
        await s.browser.type(['0', '0', ...moves, ''].join('\r'), 0);
        await s.ended();
        const transcript = await s.transcript();
        assert.match(transcript, /\npass\n[^]*\nyou put g3\.\n[^]*\nblack won\n$/);
        assert.equal(
            await s.status_line(),
            "white passes. black's only square, g3, played for it, turning g4. " +
                'black won, 55 to 2. the game is over: press Enter or tap "new game" to play again',
        );
        assert.deepEqual(await s.square_names(), names_from_output(transcript).names);
        check_transcript(transcript, ['0', '0', ...moves, ''].join('\n'));
        await s.close();
    },
};

await run_cases({
    every_engine,
    Chromium: { ...before_the_page, ...in_chromium },
    Firefox: before_the_page,
});
