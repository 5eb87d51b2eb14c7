#pragma once
// The colours a check gives a cell's entry cell and small field, as the
// grid's colour numbers (red in the low byte), and the words that tell them
// to assistive technology. The colour belongs to the columns of a cell
// number, not to the page: it stays through page turns until that cell is
// checked again, and until the first check the design's colour says nothing.

namespace pf {
class DataWindow;
}

namespace check_colours {

constexpr long Wrong = 255;                   // red
constexpr long Right = 0;                     // black
constexpr long RightByOtherInput = 16711680;  // blue: the character itself was typed

// Makes every entry cell of the typing grid describe its check by the
// words of its colour.
void tellInWords(pf::DataWindow& grid);

}  // namespace check_colours
