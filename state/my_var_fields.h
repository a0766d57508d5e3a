/*
 * Holds the state record as a list of macro rows, from which other code generates whatever it
 * needs per field. A user passes a macro taking five arguments, and the list applies it to each
 * row: once to declare the struct members with their start values, once to build the table that
 * reset, save and load walk. Because both come from the same rows, a field cannot be declared and
 * then forgotten in the table. The order of the rows is the order of the members, of the table and
 * of the writes in a save.
 */
#pragma once

// Every field of the game state record, declared once. Each row is
//   X(type, name, start value, what reset_fun does, whether the saved game holds it)
// with `restart` or `keep` for reset_fun and `stored` or `unstored` for the save.
// A progress flag starts false, is reset and is stored: TESSERA_PROGRESS_FLAG rows.
// Names are the authored ones, exactly: the saved game uses them as its keys.

#define TESSERA_PROGRESS_FLAG(X, name) X(bool, name, false, restart, stored)

// Renaming a stored row orphans its entry in existing saves, and changing its type makes an old
// entry of another kind load as the start value. Numbered flags are looked up by name, so their
// rows may stand anywhere, but removing one that a series covers breaks that lookup. A start value
// must not contain a bare comma, even inside braces, because the preprocessor would split it into
// two arguments. Group titles have to be block comments: the backslashes join all rows into one
// line, and a `//` would swallow everything after it.
#define TESSERA_MY_VAR_FIELDS(X)                                             \
    /* shell and navigation */                                               \
    X(double, TopCount, 0, restart, stored)                                  \
    X(bool, HitClip, false, keep, stored)                                    \
    X(std::int32_t, lastFrame, 0, restart, stored)                           \
    X(std::string, pframe, {}, restart, stored)                              \
    X(bool, monopen, false, restart, unstored)                               \
    X(bool, monVal, false, restart, unstored)                                \
    X(bool, Hint_clicked, false, restart, unstored)                          \
    X(bool, yes_Clicked, false, restart, unstored)                           \
    X(bool, no_Clicked, false, restart, unstored)                            \
    X(bool, screenDismiss, false, restart, unstored)                         \
    /* counters of the counted items 1, 8, 11 and 19 */                      \
    X(double, IconCount, 0, restart, stored)                                 \
    X(double, IconCount1, 0, restart, stored)                                \
    X(double, IconCount2, 0, restart, stored)                                \
    X(double, IconCount3, 0, restart, stored)                                \
    /* reserved: kept so the record and the saved game have the same keys */ \
    X(std::int32_t, cframe, 1, restart, stored)                              \
    X(std::int32_t, bgf, 1, keep, stored)                                    \
    X(bool, menu_clicked, false, keep, stored)                               \
    X(bool, DragClip, false, restart, stored)                                \
    X(double, panelFrame, 1, restart, stored)                                \
    X(bool, pause_clicked, false, keep, unstored)                            \
    X(bool, opens, false, restart, stored)                                   \
    X(double, ClueCount, 0, restart, stored)                                 \
    X(double, IconCount4, 0, restart, stored)                                \
    X(double, IconCount5, 0, restart, stored)                                \
    /* room 1 */                                                             \
    TESSERA_PROGRESS_FLAG(X, stick_taken)                                    \
    TESSERA_PROGRESS_FLAG(X, hammer_taken)                                   \
    TESSERA_PROGRESS_FLAG(X, hammer_hitted)                                  \
    TESSERA_PROGRESS_FLAG(X, blue_taken4)                                    \
    TESSERA_PROGRESS_FLAG(X, water_hitted1)                                  \
    TESSERA_PROGRESS_FLAG(X, water_hitted2)                                  \
    TESSERA_PROGRESS_FLAG(X, water_hitted3)                                  \
    TESSERA_PROGRESS_FLAG(X, water_hitted4)                                  \
    TESSERA_PROGRESS_FLAG(X, span_hitted)                                    \
    TESSERA_PROGRESS_FLAG(X, rose_taken1)                                    \
    TESSERA_PROGRESS_FLAG(X, rose_taken2)                                    \
    TESSERA_PROGRESS_FLAG(X, rose_taken3)                                    \
    TESSERA_PROGRESS_FLAG(X, rose_taken4)                                    \
    TESSERA_PROGRESS_FLAG(X, roll_hitted)                                    \
    TESSERA_PROGRESS_FLAG(X, box_taken)                                      \
    TESSERA_PROGRESS_FLAG(X, key_hitted)                                     \
    TESSERA_PROGRESS_FLAG(X, mike_seen)                                      \
    TESSERA_PROGRESS_FLAG(X, blue_hitted1)                                   \
    TESSERA_PROGRESS_FLAG(X, blue_hitted2)                                   \
    TESSERA_PROGRESS_FLAG(X, blue_hitted3)                                   \
    TESSERA_PROGRESS_FLAG(X, blue_hitted4)                                   \
    TESSERA_PROGRESS_FLAG(X, mike_used)                                      \
    TESSERA_PROGRESS_FLAG(X, key_taken)                                      \
    TESSERA_PROGRESS_FLAG(X, stick_hitted)                                   \
    TESSERA_PROGRESS_FLAG(X, blue_taken3)                                    \
    TESSERA_PROGRESS_FLAG(X, speaker_hitted)                                 \
    TESSERA_PROGRESS_FLAG(X, magdust_taken)                                  \
    TESSERA_PROGRESS_FLAG(X, blue_taken1)                                    \
    TESSERA_PROGRESS_FLAG(X, blue_taken2)                                    \
    /* room 2 */                                                             \
    TESSERA_PROGRESS_FLAG(X, scissor_taken)                                  \
    TESSERA_PROGRESS_FLAG(X, round_hitted1)                                  \
    TESSERA_PROGRESS_FLAG(X, round_hitted2)                                  \
    TESSERA_PROGRESS_FLAG(X, round_hitted3)                                  \
    TESSERA_PROGRESS_FLAG(X, round_hitted4)                                  \
    TESSERA_PROGRESS_FLAG(X, round_hitted5)                                  \
    TESSERA_PROGRESS_FLAG(X, knife_taken)                                    \
    TESSERA_PROGRESS_FLAG(X, remote_hitted1)                                 \
    TESSERA_PROGRESS_FLAG(X, remote_clicked)                                 \
    TESSERA_PROGRESS_FLAG(X, remote_hitted2)                                 \
    TESSERA_PROGRESS_FLAG(X, smiley_moved)                                   \
    TESSERA_PROGRESS_FLAG(X, tv_seen)                                        \
    TESSERA_PROGRESS_FLAG(X, fork_hitted1)                                   \
    TESSERA_PROGRESS_FLAG(X, fork_hitted2)                                   \
    TESSERA_PROGRESS_FLAG(X, fork_hitted3)                                   \
    TESSERA_PROGRESS_FLAG(X, fork_hitted4)                                   \
    TESSERA_PROGRESS_FLAG(X, paper_taken1)                                   \
    TESSERA_PROGRESS_FLAG(X, paper_taken2)                                   \
    TESSERA_PROGRESS_FLAG(X, paper_taken3)                                   \
    TESSERA_PROGRESS_FLAG(X, paper_taken4)                                   \
    TESSERA_PROGRESS_FLAG(X, screw_hitted1)                                  \
    TESSERA_PROGRESS_FLAG(X, screw_hitted2)                                  \
    TESSERA_PROGRESS_FLAG(X, screw_hitted3)                                  \
    TESSERA_PROGRESS_FLAG(X, screw_hitted4)                                  \
    TESSERA_PROGRESS_FLAG(X, all_screw_hitted)                               \
    TESSERA_PROGRESS_FLAG(X, speaker_taken)                                  \
    TESSERA_PROGRESS_FLAG(X, shapes_used)                                    \
    TESSERA_PROGRESS_FLAG(X, pizcut_taken)                                   \
    /* room 3 */                                                             \
    TESSERA_PROGRESS_FLAG(X, book_hitted)                                    \
    TESSERA_PROGRESS_FLAG(X, book_solved)                                    \
    TESSERA_PROGRESS_FLAG(X, roll_taken)                                     \
    TESSERA_PROGRESS_FLAG(X, fruits_used)                                    \
    TESSERA_PROGRESS_FLAG(X, span_taken)                                     \
    TESSERA_PROGRESS_FLAG(X, tab_clicked)                                    \
    TESSERA_PROGRESS_FLAG(X, tap_used)                                       \
    TESSERA_PROGRESS_FLAG(X, eggs_seen)                                      \
    TESSERA_PROGRESS_FLAG(X, sofa_clicked)                                   \
    TESSERA_PROGRESS_FLAG(X, blade_hitted)                                   \
    TESSERA_PROGRESS_FLAG(X, round_taken1)                                   \
    TESSERA_PROGRESS_FLAG(X, round_taken2)                                   \
    TESSERA_PROGRESS_FLAG(X, key_hitted1)                                    \
    TESSERA_PROGRESS_FLAG(X, crowbar_taken)                                  \
    /* room 4 */                                                             \
    TESSERA_PROGRESS_FLAG(X, brush_taken)                                    \
    TESSERA_PROGRESS_FLAG(X, water_used)                                     \
    TESSERA_PROGRESS_FLAG(X, book_taken)                                     \
    TESSERA_PROGRESS_FLAG(X, knob_hitted)                                    \
    TESSERA_PROGRESS_FLAG(X, cutter_taken)                                   \
    TESSERA_PROGRESS_FLAG(X, plate_used)                                     \
    TESSERA_PROGRESS_FLAG(X, key_taken1)                                     \
    TESSERA_PROGRESS_FLAG(X, colours_used)                                   \
    TESSERA_PROGRESS_FLAG(X, remote_taken1)                                  \
    TESSERA_PROGRESS_FLAG(X, remote_taken2)                                  \
    TESSERA_PROGRESS_FLAG(X, level_used)                                     \
    TESSERA_PROGRESS_FLAG(X, key_taken2)                                     \
    /* room 5 */                                                             \
    TESSERA_PROGRESS_FLAG(X, fork_taken)                                     \
    TESSERA_PROGRESS_FLAG(X, eggs_used)                                      \
    TESSERA_PROGRESS_FLAG(X, can_taken)                                      \
    TESSERA_PROGRESS_FLAG(X, knife_hitted1)                                  \
    TESSERA_PROGRESS_FLAG(X, knife_hitted2)                                  \
    TESSERA_PROGRESS_FLAG(X, knife_hitted3)                                  \
    TESSERA_PROGRESS_FLAG(X, knife_hitted4)                                  \
    TESSERA_PROGRESS_FLAG(X, fruits_seen)                                    \
    TESSERA_PROGRESS_FLAG(X, veg_moved)                                      \
    TESSERA_PROGRESS_FLAG(X, carrot_taken)                                   \
    TESSERA_PROGRESS_FLAG(X, can_hitted)                                     \
    TESSERA_PROGRESS_FLAG(X, can_taken1)                                     \
    TESSERA_PROGRESS_FLAG(X, piz_clicked)                                    \
    TESSERA_PROGRESS_FLAG(X, pizcut_hitted)                                  \
    TESSERA_PROGRESS_FLAG(X, plate_taken)                                    \
    TESSERA_PROGRESS_FLAG(X, key_hitted2)                                    \
    /* room 6 */                                                             \
    TESSERA_PROGRESS_FLAG(X, blade_taken)                                    \
    TESSERA_PROGRESS_FLAG(X, tv_used)                                        \
    TESSERA_PROGRESS_FLAG(X, round_taken3)                                   \
    TESSERA_PROGRESS_FLAG(X, round_taken4)                                   \
    TESSERA_PROGRESS_FLAG(X, round_taken5)                                   \
    TESSERA_PROGRESS_FLAG(X, crowbar_hitted)                                 \
    TESSERA_PROGRESS_FLAG(X, colours_seen)                                   \
    TESSERA_PROGRESS_FLAG(X, rose_hitted1)                                   \
    TESSERA_PROGRESS_FLAG(X, rose_hitted2)                                   \
    TESSERA_PROGRESS_FLAG(X, rose_hitted3)                                   \
    TESSERA_PROGRESS_FLAG(X, rose_hitted4)                                   \
    TESSERA_PROGRESS_FLAG(X, level_seen)                                     \
    TESSERA_PROGRESS_FLAG(X, carrot_used)                                    \
    TESSERA_PROGRESS_FLAG(X, letter_taken)                                   \
    TESSERA_PROGRESS_FLAG(X, screw_taken)                                    \
    /* examine panel and shell */                                            \
    TESSERA_PROGRESS_FLAG(X, paper_hitted1)                                  \
    TESSERA_PROGRESS_FLAG(X, paper_hitted2)                                  \
    TESSERA_PROGRESS_FLAG(X, paper_hitted3)                                  \
    TESSERA_PROGRESS_FLAG(X, paper_hitted4)                                  \
    TESSERA_PROGRESS_FLAG(X, any_paper_hitted)                               \
    TESSERA_PROGRESS_FLAG(X, paper_clicked1)                                 \
    TESSERA_PROGRESS_FLAG(X, paper_clicked2)                                 \
    TESSERA_PROGRESS_FLAG(X, paper_clicked3)                                 \
    TESSERA_PROGRESS_FLAG(X, paper_clicked4)                                 \
    TESSERA_PROGRESS_FLAG(X, box_clicked)                                    \
    TESSERA_PROGRESS_FLAG(X, knob_taken)                                     \
    TESSERA_PROGRESS_FLAG(X, carrot_hitted)                                  \
    TESSERA_PROGRESS_FLAG(X, carrot_seen)                                    \
    TESSERA_PROGRESS_FLAG(X, scissor_hitted)                                 \
    TESSERA_PROGRESS_FLAG(X, whitpap_taken)                                  \
    TESSERA_PROGRESS_FLAG(X, whitpap_hitted)                                 \
    TESSERA_PROGRESS_FLAG(X, brush_hitted)                                   \
    TESSERA_PROGRESS_FLAG(X, mag_clicked)                                    \
    TESSERA_PROGRESS_FLAG(X, shapes_seen)                                    \
    TESSERA_PROGRESS_FLAG(X, plate_seen)
