// The embedded skins and style sheet are linked in through qt_add_resources; this unit only
// gives the library a body.
namespace pxresources {
int linked = 1;
}
