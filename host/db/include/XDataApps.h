#pragma once
// The applications of an object's extended data, read in place: for passes
// over many objects (selection filters) that only ask which applications an
// object carries and must not copy its data to find out.

#include <string_view>
#include <type_traits>

class AcDbObject;

namespace cadhost {

// Calls visit(name, context) for each application of the object's extended
// data, in order, with its name as registered in UTF-8; the name stays valid
// until the object's extended data changes. Stops when visit returns false.
using XDataAppVisitor = bool (*)(std::string_view app, void* context);
void forEachXDataApp(const AcDbObject* object, XDataAppVisitor visit, void* context);

// The same with any callable taking the name and returning bool.
template <class Visit>
void forEachXDataApp(const AcDbObject* object, Visit&& visit) {
    using Callable = std::remove_reference_t<Visit>;
    forEachXDataApp(
        object, [](std::string_view app, void* context) { return (*static_cast<Callable*>(context))(app); },
        const_cast<void*>(static_cast<const void*>(&visit)));
}

}  // namespace cadhost
