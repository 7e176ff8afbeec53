// Permissions on the host that make a folder act as a read-only medium or a
// denied place for a program run as an ordinary user, and undo them so that
// the folder can be removed. Symbolic links are never followed.
#pragma once

#include <filesystem>

namespace e2e {

// The entry and everything below it lose their write bits. A file that is
// hard-linked elsewhere (into a template prefix) first becomes a copy of its
// own, so that the other names keep their permissions.
void MakeReadOnly(const std::filesystem::path& top);

// The entry gets no permissions at all: listing or opening it fails.
void Deny(const std::filesystem::path& entry);

// Gives the owner every permission on each folder of the tree, then removes
// it; a missing tree is no error.
void RemoveTree(const std::filesystem::path& top);

}  // namespace e2e
