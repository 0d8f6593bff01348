/*
 * Keeps the registered commands: addCommand stores each one, owned, in a vector in order of
 * registration and files a pointer to it in two case-insensitive maps, one by global and one by
 * local name. Removing commands erases them from the vector and rebuilds both maps from what
 * remains. lookupCmd and its two variants answer from the maps, and the iterator walks the vector.
 * acedRegCmdsStack hands out the one static stack.
 */
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "AcEdCommandStack.h"
#include "NoCase.h"

namespace cadhost {
namespace {

class RegisteredCommand : public AcEdCommand {
public:
    RegisteredCommand(std::wstring group, std::wstring global, std::wstring local, Adesk::Int32 flags,
                      AcRxFunctionPtr function)
        : mGroup(std::move(group)), mGlobal(std::move(global)), mLocal(std::move(local)), mFlags(flags),
          mFunction(function) {}
    const ACHAR* globalName() const override { return mGlobal.c_str(); }
    const ACHAR* localName() const override { return mLocal.c_str(); }
    const ACHAR* groupName() const override { return mGroup.c_str(); }
    Adesk::Int32 commandFlags() const override { return mFlags; }
    AcRxFunctionPtr functionAddr() const override { return mFunction; }

private:
    std::wstring mGroup, mGlobal, mLocal;
    Adesk::Int32 mFlags;
    AcRxFunctionPtr mFunction;
};

// Global names are kept without their leading "_" (code passes them either way).
std::wstring_view bareName(std::wstring_view name) {
    if (!name.empty() && name.front() == L'_') name.remove_prefix(1);
    return name;
}

class CommandStack : public AcEdCommandStack {
public:
    Acad::ErrorStatus addCommand(const ACHAR* groupName, const ACHAR* globalName, const ACHAR* localName,
                                 Adesk::Int32 flags, AcRxFunctionPtr function, AcEdUIContext*, int, void*,
                                 AcEdCommand** commandOut) override {
        // A global name that is empty, or only "_", is refused, as are a null group, name or
        // function.
        if (!groupName || !globalName || !function || bareName(globalName).empty()) return Acad::eInvalidInput;
        std::wstring global(bareName(globalName));
        // A null or empty local name falls back to the global name.
        std::wstring local = localName && *localName ? localName : global;
        // Clashes are checked only within the same group: "LINE" in two groups is accepted, and
        // the maps then point at whichever came later.
        for (const auto& c : mCommands)
            if (equalsNoCase(c->groupName(), groupName) &&
                (equalsNoCase(c->globalName(), global) || equalsNoCase(c->localName(), local)))
                return Acad::eDuplicateKey;
        // Indexed after the push: the maps keep raw pointers to the owned objects, which stay put
        // when the vector grows because it holds only unique_ptrs.
        mCommands.push_back(std::make_unique<RegisteredCommand>(groupName, global, local, flags, function));
        if (commandOut) *commandOut = mCommands.back().get();
        index(mCommands.back().get());
        return Acad::eOk;
    }

    Acad::ErrorStatus removeCmd(const ACHAR* groupName, const ACHAR* globalName) override {
        if (!groupName || !globalName) return Acad::eInvalidInput;
        const bool removed = std::erase_if(mCommands, [&](const auto& c) {
            // Compares bare names, so "_LINE" and "LINE" remove the same command.
            return equalsNoCase(c->groupName(), groupName) && equalsNoCase(c->globalName(), bareName(globalName));
        });
        // Rebuilt even when nothing was removed: the maps must not keep pointers to freed
        // commands, and a command another group had shadowed under the same name becomes findable
        // again.
        reindex();
        return removed ? Acad::eOk : Acad::eKeyNotFound;
    }

    Acad::ErrorStatus removeGroup(const ACHAR* groupName) override {
        if (!groupName) return Acad::eInvalidInput;
        const bool removed =
            std::erase_if(mCommands, [&](const auto& c) { return equalsNoCase(c->groupName(), groupName); });
        reindex();
        return removed ? Acad::eOk : Acad::eKeyNotFound;
    }

    AcEdCommand* lookupGlobalCmd(const ACHAR* globalName) override {
        return globalName ? found(mByGlobal, bareName(globalName)) : nullptr;
    }

    AcEdCommand* lookupLocalCmd(const ACHAR* localName) override {
        return localName ? found(mByLocal, localName) : nullptr;
    }

    // The caller owns the iterator. It reads the live vector by position, so adding or removing
    // commands during a walk changes what it visits.
    AcEdCommandIterator* iterator() override { return new Iterator(mCommands); }

    AcEdCommand* lookupCmd(const ACHAR* name) override {
        if (!name) return nullptr;
        // A leading "_" asks for the global name only, skipping local names.
        if (name[0] == L'_') return lookupGlobalCmd(name);
        AcEdCommand* command = lookupLocalCmd(name);
        // Local names are tried first, so one command's local name hides another command's
        // identical global name.
        return command ? command : lookupGlobalCmd(name);
    }

private:
    using Commands = std::vector<std::unique_ptr<RegisteredCommand>>;

    class Iterator : public AcEdCommandIterator {
    public:
        explicit Iterator(const Commands& commands) : mCommands(commands) {}
        bool done() const override { return mAt >= mCommands.size(); }
        // Returns false once it steps past the last command, and done() then holds.
        bool next() override { return ++mAt < mCommands.size(); }
        const AcEdCommand* command() const override { return done() ? nullptr : mCommands[mAt].get(); }
        const ACHAR* commandGroup() const override { return done() ? nullptr : mCommands[mAt]->groupName(); }

    private:
        const Commands& mCommands;
        std::size_t mAt = 0;
    };

    // Every host command a plug-in runs looks its name up here first.
    using ByName = std::unordered_map<std::wstring, AcEdCommand*, NoCaseHash, NoCaseEqual>;

    static AcEdCommand* found(const ByName& names, std::wstring_view name) {
        const auto it = names.find(name);
        return it == names.end() ? nullptr : it->second;
    }

    // The latest registration wins when groups clash.
    void index(AcEdCommand* command) {
        // insert_or_assign rather than insert, so that of two commands with one name the later
        // registration replaces the earlier.
        mByGlobal.insert_or_assign(command->globalName(), command);
        mByLocal.insert_or_assign(command->localName(), command);
    }
    void reindex() {
        mByGlobal.clear();
        mByLocal.clear();
        // Walking in registration order keeps the later-wins rule after a removal.
        for (const auto& c : mCommands) index(c.get());
    }

    Commands mCommands;
    ByName mByGlobal, mByLocal;
};

}  // namespace
}  // namespace cadhost

AcEdCommandStack* acedRegCmdsStack() {
    static cadhost::CommandStack stack;
    return &stack;
}
