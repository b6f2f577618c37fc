#pragma once

#include <cstring>
#include <source_location>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace member_binding {

// The node as a T when the scene file's name is `wanted`; a node of another kind, or none,
// gives null with the assertion line naming `file`, `function` and `line`.
template <class T>
T* typedNode(const char* wanted, engine::Node* node, const char* file, const char* function,
             int line) {
    T* typed = dynamic_cast<T*>(node);
    if (typed == nullptr) {
        engine::logAssertion(
            file, function, line,
            std::string("member \"") + wanted + "\" is missing or of another kind");
    }
    return typed;
}

inline bool names(const char* wanted, const char* name) {
    return name != nullptr && std::strcmp(wanted, name) == 0;
}

}  // namespace member_binding

// The screens' member assignment: when the scene file's name is `wanted`, the member takes the
// node as a T: an owning member (RefPtr) keeps a counted reference and drops the one it had, a
// bare one only borrows. A node of another kind, or none, leaves the member null with the
// assertion line naming `file`, `function` and `line`, and loading goes on. True when the name
// matched, whatever the node was.
template <class T>
bool bindMemberAt(const char* wanted, const char* name, engine::Node* node,
                  engine::RefPtr<T>& member, const char* file, const char* function, int line) {
    if (!member_binding::names(wanted, name)) {
        return false;
    }
    member = member_binding::typedNode<T>(wanted, node, file, function, line);
    return true;
}

template <class T>
bool bindMemberAt(const char* wanted, const char* name, engine::Node* node, T*& member,
                  const char* file, const char* function, int line) {
    if (!member_binding::names(wanted, name)) {
        return false;
    }
    member = member_binding::typedNode<T>(wanted, node, file, function, line);
    return true;
}

// The same for an owning member, the assertion line naming the caller's own file, function and
// line.
template <class T>
bool bindMember(const char* wanted, const char* name, engine::Node* node, engine::RefPtr<T>& member,
                std::source_location where = std::source_location::current()) {
    return bindMemberAt(wanted, name, node, member, where.file_name(), where.function_name(),
                        static_cast<int>(where.line()));
}
