// What a terminal in cooked mode does for a program reading its standard input, which the page's
// terminal widget does not: typed characters are echoed and held until Enter, Backspace takes
// back the last one, and Ctrl-D hands over what was typed, or ends the input on an empty line.
// Keys that are not text (arrows, Home, function keys) come as escape sequences, which type
// nothing.
export class LineDiscipline {
    // echo(text) shows text on the terminal; deliver(bytes) hands a line (a Uint8Array) to the
    // program, or null for the end of the input.
    constructor(echo, deliver) {
        this.echo = echo;
        this.deliver = deliver;
        this.line = [];
        this.escape = ''; // an escape sequence begun and not yet ended
        this.encoder = new TextEncoder();
    }

    // Keys as the widget gives them: Enter "\r", Backspace "\x7f", Ctrl-D "\x04", an escape
    // sequence for a key that is no text, else text.
    type(data) {
        for (const c of data) {
            if (this.escape || c === '\x1b') {
                this.escape = LineDiscipline.escape_goes_on(this.escape + c) ? this.escape + c : '';
            } else if (c === '\r' || c === '\n') {
                this.echo('\r\n');
                this.hand_over('\n');
            } else if (c === '\x7f' || c === '\b') {
                if (this.line.length > 0) {
                    this.line.pop();
                    this.echo('\b \b');
                }
            } else if (c === '\x04') {
                if (this.line.length === 0) this.deliver(null);
                else this.hand_over('');
            } else if (c >= ' ' && !(c >= '\x7f' && c <= '\x9f')) {
                this.line.push(c);
                this.echo(c);
            }
        }
    }

    // Whether `sequence`, which begins with ESC, still waits for its last character: ESC [ (CSI)
    // ends at a character from @ to ~ after its parameters, ESC O (SS3) at the character after
    // the O, and ESC with anything else at that character.
    static escape_goes_on(sequence) {
        if (sequence.length < 2) return true;
        if (sequence[1] === '[') return sequence.length === 2 || !/[@-~]$/.test(sequence);
        if (sequence[1] === 'O') return sequence.length < 3;
        return false;
    }

    // Takes back everything typed on the line, as Backspace would, for a key that types a line
    // of its own.
    erase_line() {
        if (this.line.length) this.echo('\b \b'.repeat(this.line.length));
        this.line = [];
    }

    hand_over(end) {
        this.deliver(this.encoder.encode(this.line.join('') + end));
        this.line = [];
    }
}
