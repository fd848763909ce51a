// Where the board, the controls and the terminal go, and how big a square is, for the box the
// page has (the viewport less any scroll bar): a phone in portrait gets a column, the board as
// wide as the screen; a wide screen gets the board and the controls side by side, the board as
// high as the screen, and the terminal beside them where it can be at least 240 pixels wide (330
// where the board can spare it, some 42 columns), else below them. On a tablet the board fills
// 60 % of the shorter side or more.

const padding = 2,
    label = 12,
    controls = 187.5,
    gaps = 6 + 8,
    header = 16,
    reserve = 250;
const largest = 96,
    least_beside = 240,
    roomy = 330;

// { square, gap, arrangement: 'column' | 'beside' | 'below' } for a box of width × height.
export function arrange(width, height) {
    const gap = width < 360 ? 1 : 2;
    if (width < 600 || width < height) {
        const across = (width - 2 * padding - label - 8 * gap) / 8;
        const square = Math.floor(Math.min(largest, across, (height - reserve) / 8));
        return { square, gap, arrangement: 'column' };
    }
    const fixed = 2 * padding + label + 8 * gap + gaps + controls;
    const terminal = square => width - fixed - 8 * square;
    const fitting = room => Math.floor((width - fixed - room) / 8);
    const least = Math.max(40, Math.ceil((0.6 * Math.min(width, height)) / 8));
    let square = Math.floor(Math.min(largest, (height - 2 * padding - header - 8 * gap) / 8));
    if (terminal(square) < roomy && fitting(roomy) >= Math.max(60, least)) square = fitting(roomy);
    else if (terminal(square) < least_beside && fitting(least_beside) >= least)
        square = fitting(least_beside);
    if (terminal(square) >= least_beside) return { square, gap, arrangement: 'beside' };
    // Below: the board and the controls still side by side, within the width.
    square = Math.min(square, Math.floor((width - fixed) / 8));
    return { square, gap, arrangement: 'below' };
}

// Keeps `main` arranged for the page's box as it changes (a window resized, a phone turned): on
// the window's resize, which comes before the frame is drawn, and whenever the box changes
// otherwise (a scroll bar that comes or goes).
export function follow_layout(main) {
    const root = document.documentElement;
    const apply = () => {
        const { square, gap, arrangement } = arrange(root.clientWidth, root.clientHeight);
        main.style.setProperty('--square', `${square}px`);
        main.style.setProperty('--gap', `${gap}px`);
        main.dataset.arrangement = arrangement;
    };
    apply();
    addEventListener('resize', apply);
    new ResizeObserver(apply).observe(root);
}
