#pragma once
// The state of VemkEndElev while it is loaded: the undo marks the running
// command may still take back, and the one label facade.

class CDimFacadeXdBg;

class CDimXdBgGlobal {
public:
    int nUndoMarks = 0;

    // A fresh undo mark; no earlier mark may be taken back any more.
    void ResetUndo();
    // One more mark to take back.
    void UndoMark();
    // Back to the last mark counted; false when none is left.
    bool UndoBack();

    // The facade, made at the first call. Once registered it belongs to the
    // label service, which deletes it when both kinds are withdrawn.
    CDimFacadeXdBg* facade();
    // Registers the facade under both kinds; withdraws them.
    void Register();
    void Unregister();

private:
    CDimFacadeXdBg* m_facade = nullptr;
    bool m_registered = false;
};

CDimXdBgGlobal& DimXdBgGlobal();
