// The library exists to carry the icon images as resources; this unit gives it a body.
namespace quillon {
const char *iconResourcePrefix() { return ":/icons/"; }
}
