; The screen's memory map, for any source that draws on it.
SCREEN  EQU 16384               ; 6144 bytes of pixels, eight pixels a byte
ATTRS   EQU 22528               ; 768 attribute bytes, one per 8x8 cell
