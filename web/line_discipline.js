// What a terminal in cooked mode does for a program reading its standard input, which the page's
// terminal widget does not: typed characters are echoed and held until Enter, Backspace takes
// back the last one, and Ctrl-D hands over what was typed, or ends the input on an empty line.
export class LineDiscipline {
    // echo(text) shows text on the terminal; deliver(bytes) hands a line (a Uint8Array) to the
    // program, or null for the end of the input.
    constructor(echo, deliver) {
        this.echo = echo;
        this.deliver = deliver;
        this.line = [];
        this.encoder = new TextEncoder();
    }

    // Keys as the widget gives them: Enter "\r", Backspace "\x7f", Ctrl-D "\x04", else text.
    type(data) {
        for (const c of data) {
            if (c === '\r' || c === '\n') {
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
            } else if (c >= ' ' && c !== '\x7f' && !(c >= '\x80' && c <= '\x9f')) {
                this.line.push(c);
                this.echo(c);
            }
        }
    }

    hand_over(end) {
        this.deliver(this.encoder.encode(this.line.join('') + end));
        this.line = [];
    }
}
