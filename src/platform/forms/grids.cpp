/*
 * Keeps a table of texts in one flat vector and tracks the current cell. Access through Cells and
 * EditCell meets in CellRef, which checks the bounds against cols_ and rows_, so those two and the
 * size of cells_ have to change together. SetCol and SetRow go through SelectCell, where a handler
 * may refuse the move.
 */
#include "platform/forms/grids.h"

#include <algorithm>
#include <stdexcept>

namespace forms {

std::string& TStringGrid::Column::operator[](int row) { return grid_->CellRef(col_, row); }
const std::string& TStringGrid::Column::operator[](int row) const { return grid_->CellRef(col_, row); }

TStringGrid::TStringGrid(TComponent* AOwner) : TWinControl(AOwner) {
  Color = 0x00FFFFFF;
  ColWidths.assign(static_cast<size_t>(cols_), DefaultColWidth);
  cells_.resize(static_cast<size_t>(cols_) * static_cast<size_t>(rows_));
}

std::string& TStringGrid::CellRef(int col, int row) const {
  if (col < 0 || col >= cols_ || row < 0 || row >= rows_) throw std::out_of_range("TStringGrid::Cells");
  // With 5 columns, column 3 of row 2 is element 2 * 5 + 3 = 13.
  return cells_[static_cast<size_t>(row) * static_cast<size_t>(cols_) + static_cast<size_t>(col)];
}

namespace {

// Copies the cells that fit into a grid of the new size.
std::vector<std::string> Resized(std::vector<std::string>& cells, int cols, int rows, int newCols,
                                 int newRows) {
  std::vector<std::string> out(static_cast<size_t>(newCols) * static_cast<size_t>(newRows));
  // The texts are moved out, so the caller must replace the old vector. Each side uses its own
  // column count: going from 5 to 3 columns, column 0 of row 1 moves from element 5 to element 3.
  for (int r = 0; r < std::min(rows, newRows); ++r)
    for (int c = 0; c < std::min(cols, newCols); ++c)
      out[static_cast<size_t>(r) * newCols + c] = std::move(cells[static_cast<size_t>(r) * cols + c]);
  return out;
}

}  // namespace

void TStringGrid::SetColCount(int count) {
  count = std::max(count, 1);
  // Resized needs the old cols_, so that is updated afterwards.
  cells_ = Resized(cells_, cols_, rows_, count, rows_);
  cols_ = count;
  ColWidths.resize(static_cast<size_t>(count), DefaultColWidth);
  col_ = std::min(col_, count - 1);
}

void TStringGrid::SetRowCount(int count) {
  count = std::max(count, 1);
  cells_ = Resized(cells_, cols_, rows_, cols_, count);
  rows_ = count;
  row_ = std::min(row_, count - 1);
}

bool TStringGrid::SelectCell(int col, int row) {
  if (col < FixedCols || col >= cols_ || row < FixedRows || row >= rows_) return false;
  bool canSelect = true;
  // The handler runs while Col() and Row() still give the old cell.
  if (OnSelectCell) OnSelectCell(this, col, row, canSelect);
  if (!canSelect) return false;
  col_ = col;
  row_ = row;
  return true;
}

void TStringGrid::EditCell(int col, int row, const std::string& text) {
  CellRef(col, row) = text;
  if (OnSetEditText) OnSetEditText(this, col, row, text);
}

}  // namespace forms
