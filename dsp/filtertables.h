#ifndef FILTERTABLES_H
#define FILTERTABLES_H

// Constant tables that turn the indexes kept in records, images and on the wire into
// physical values. Values are stored, never computed: the units define them.

constexpr int qtabsize = 41;

// Q of a peaking band, rising; a band's qindex v reads entry 40 - v.
extern const double qtab[qtabsize];

// Clamps an index into a table of n entries. Indexes come straight out of unit replies
// and files, so any value must land on a real entry.
inline int tabindex(int k, int n)
{
    return k < 0 ? 0 : (k >= n ? n - 1 : k);
}

// qtab[k] with k clamped to the table.
double qtabat(int k);

#endif // FILTERTABLES_H
