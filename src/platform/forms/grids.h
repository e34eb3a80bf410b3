// TStringGrid: a table of GBK texts with fixed (header) rows and columns, the current cell and
// column widths.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/forms/component.h"

namespace forms {

using TGridOptions = uint16_t;
enum : TGridOptions {
  goFixedVertLine = 1,
  goFixedHorzLine = 2,
  goVertLine = 4,
  goHorzLine = 8,
  goRangeSelect = 16,
  goRowSizing = 32,
  goColSizing = 64,
  goEditing = 128,
  goRowSelect = 256,
  goAlwaysShowEditor = 512,
  goThumbTracking = 1024,
};

class TStringGrid : public TWinControl {
  // Cells[col][row]: a column view, so that Cells[c][r] reads as the grid's cell. Indexes outside
  // the grid throw std::out_of_range.
  class Column {
   public:
    std::string& operator[](int row);
    const std::string& operator[](int row) const;

   private:
    friend class TStringGrid;
    Column(const TStringGrid* grid, int col) : grid_(grid), col_(col) {}
    const TStringGrid* grid_;
    int col_;
  };
  class CellsView {
   public:
    Column operator[](int col) const { return Column(grid_, col); }

   private:
    friend class TStringGrid;
    explicit CellsView(const TStringGrid* grid) : grid_(grid) {}
    const TStringGrid* grid_;
  };

 public:
  explicit TStringGrid(TComponent* AOwner);
  // Mutable view; cells live in the grid, so the view is const to copy around.
  const CellsView Cells{this};

  int FixedRows = 1, FixedCols = 1;
  int DefaultColWidth = 64, DefaultRowHeight = 24;
  TGridOptions Options = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;
  // One width per column (kept the size of ColCount).
  std::vector<int> ColWidths;
  TSelectCellEvent OnSelectCell;
  TSetEditEvent OnSetEditText;

  int ColCount() const { return cols_; }
  int RowCount() const { return rows_; }
  // Resizing keeps the cells that still fit; new cells are empty, new columns DefaultColWidth
  // wide. The current cell is moved back inside the grid.
  void SetColCount(int count);
  void SetRowCount(int count);

  // The current cell.
  int Col() const { return col_; }
  int Row() const { return row_; }
  // The current cell moves to (col, row) if OnSelectCell allows it (and the cell is a non-fixed
  // cell of the grid); returns whether it moved. The user's clicks and arrow keys arrive here.
  bool SelectCell(int col, int row);
  void SetCol(int col) { SelectCell(col, row_); }
  void SetRow(int row) { SelectCell(col_, row); }

  // The user finished editing a cell (goEditing): the text is stored, then OnSetEditText runs.
  void EditCell(int col, int row, const std::string& text);

 protected:
  bool IsFocusable() const override { return true; }

 private:
  std::string& CellRef(int col, int row) const;
  int cols_ = 5, rows_ = 5;
  int col_ = 1, row_ = 1;
  mutable std::vector<std::string> cells_;  // row-major: row * cols_ + col
};

}  // namespace forms
