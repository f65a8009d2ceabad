#ifndef SLOTSBYNAME_H
#define SLOTSBYNAME_H

class QObject;

// Connects the slots of `o` named on_<object name>_<signal>(...) to the signals of its
// children (and itself), exactly as the toolkit's own pass that a form's setupUi makes, with
// the same choices and warnings. The toolkit's pass compares every such slot with every
// child's name in turn; a view with hundreds of each spends much of its construction there.
// This one looks names up. Forms that leave the pass out call it right after setupUi.
void connectslotsbyname(QObject *o);

#endif // SLOTSBYNAME_H
