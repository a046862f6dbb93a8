/*
 * Holds the base style sheet as one string literal, which WebLayer loads into the litehtml context
 * that its pages share.
 */
#include "platform/sdl/WebMasterStyle.h"

namespace platform {

// The pointer is to a literal: it stays valid for the whole run and must not be freed. Sizes in em
// build on the body's 20px, so an h2 directly in the body is 30px high with margins of 0.4 x 30 =
// 12px. Hiding an element hides all its contents too, so text inside a form is not shown. Hiding
// link affects only the layout: WebPage still finds style sheets through link elements. Where two
// rules here set the same property with equal weight, the later one wins, so their order matters.
const char* webMasterStyle() {
  return R"CSS(
html { display: block; }
head, style, script, noscript, template, title, meta, link, base,
form, input, button, select, textarea, option, label, fieldset, legend,
iframe, frame, frameset, noframes, object, embed, applet, param, video, audio,
canvas, svg, map, area, dialog { display: none; }
body { display: block; margin: 0; font-size: 20px; line-height: 1.25; color: #000; }
div, p, section, article, header, footer, nav, main, aside, address, blockquote, center,
figure, figcaption, h1, h2, h3, h4, h5, h6, hr, ul, ol, dl, dt, dd, pre { display: block; }
p, blockquote, figure, ul, ol, dl, pre { margin-top: 0.5em; margin-bottom: 0.5em; }
h1 { font-size: 2em; font-weight: bold; margin: 0.4em 0; }
h2 { font-size: 1.5em; font-weight: bold; margin: 0.4em 0; }
h3 { font-size: 1.25em; font-weight: bold; margin: 0.3em 0; }
h4, h5, h6 { font-weight: bold; margin: 0.3em 0; }
b, strong, th { font-weight: bold; }
i, em, cite, var { font-style: italic; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
small { font-size: 0.8em; }
big { font-size: 1.2em; }
center { text-align: center; }
pre { white-space: pre; }
br { display: block; }
hr { border: 1px solid #888; margin: 0.5em 0; }
a { color: #0645ad; text-decoration: underline; cursor: pointer; }
a:link, a:visited { color: #0645ad; }
img { display: inline-block; }
ul, ol { padding-left: 1.5em; }
ul { list-style-type: disc; }
ol { list-style-type: decimal; }
li { display: list-item; }
dd { margin-left: 1.5em; }
table { display: table; border-collapse: separate; border-spacing: 2px; }
thead { display: table-header-group; }
tbody { display: table-row-group; }
tfoot { display: table-footer-group; }
tr { display: table-row; }
td, th { display: table-cell; padding: 1px; vertical-align: inherit; }
caption { display: table-caption; text-align: center; }
)CSS";
}

}  // namespace platform
