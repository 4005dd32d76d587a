#pragma once

#include <QPointer>
#include <functional>
#include <optional>
#include <vector>

#include "db/Savepoint.h"
#include "frame/forms/C_Global_Form.h"
#include "ui/Menus.h"
#include "ui/Translator.h"

namespace plat {
class DataSet;
class Database;
}  // namespace plat

namespace forms {

// A control set aside by view-only mode, with what it had.
struct TSavedObject {
    QPointer<QObject> SavedObject;
    QString SavedClass;
    bool Enabled = true;
    bool ReadOnly = false;
    plat::Form::Event OnShow;
};

// The record editor: inserts, changes or deletes one record of a query that
// belongs to its caller, with the user's rights, one transaction per save or
// delete, and a question about unsaved changes on close. Without the right to
// change, the record opens view-only: saving and inserting are switched off.
// Without the right to insert, no road inserts: a new record, a change on an
// empty list (which would insert one) and "Novo" are refused with a message.
//
// A save commits whatever transaction is open when it ends, also one the
// caller opened: screens rely on it. Inside a caller's transaction a failing
// save undoes only its own writes, and the caller's transaction stays open.
// A screen that keeps its work in one transaction until its own OK holds
// commits meanwhile: saves and deletes then post and apply into that
// transaction and leave commit and rollback to the screen.
class TF_DetailGrid2 : public TF_Global_Form {
    Q_OBJECT
  public:
    explicit TF_DetailGrid2(QWidget* owner = nullptr);
    ~TF_DetailGrid2() override;

    plat::DataSet* MainTable = nullptr;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    bool SaveObjectsNow = false;
    std::vector<TSavedObject> SavedObjects;  // entry 0: the window's show handler
    int SavedObjectsCount = 0;
    QPointer<QWidget> FirstTabField;
    std::function<void(bool deleting)> OnCommit;
    std::function<void(bool)> OnCancel;
    QWidget* CurrentComponent = nullptr;
    // Commits a caller's transaction that a save or delete found open, when
    // the transaction's owner takes that over (the entity detail form while a
    // party is open): it opens its next transaction, and when the commit
    // fails it tells the user, reads its lists again and raises. Empty: a
    // plain commit.
    static std::function<void(plat::Database&)> commitCallersTransaction;
    int ButtonResult = 0;
    QString LogTalda;

    plat::SpeedButton* B_Novo;
    plat::SpeedButton* B_Grava;
    plat::SpeedButton* B_Sair;
    plat::PopupMenu* PopupMenu1;
    plat::MenuItem* Novo1;
    plat::MenuItem* Grava1;
    plat::MenuItem* Sair1;
    plat::PopupMenu* PopupMenu2;  // for the children's own grids
    plat::MenuItem* Adiciona1;
    plat::MenuItem* Modifica1;
    plat::MenuItem* Exclui1;
    std::unique_ptr<plat::Translator> siLang;

    void NovoRegistro(plat::DataSet& table);
    void AlteraRegistro(plat::DataSet& table);
    void ExcluiRegistro(plat::DataSet& table);
    void ConsultaRegistro(plat::DataSet& table);
    virtual void Novo();
    void Altera();
    void Cancela();
    virtual void Grava();
    // Makes the value being typed reach the record and runs the focused data
    // edit's exit handler once.
    virtual void ExecutaOnExit();

    // Holds nest; every hold is let go by a holdCommits(false).
    static void holdCommits(bool hold);
    static bool commitsHeld();

  protected:
    void FormActivate() override;
    void FormShow() override;
    void FormClose(plat::CloseAction& action) override;
    void FormKeyPress(QChar& key) override;

    virtual void B_NovoClick();
    virtual void B_GravaClick();
    void readRights();
    // Every road that inserts asks for the right to insert first.
    void checkInsertRight() const;
    // "Novo" switched off while the right to insert is missing, and on again after.
    void applyInsertRight();
    void giveBackSavedObjects();
    void giveBackShowHandler();
    void saveAndCommit();
    void deleteAndCommit();
    void writeAndCommit(const std::function<void()>& write,
                        const std::function<void()>& giveRowBack);
    void commitOpenTransaction(plat::Database& db, bool callers);
    // Inside a caller's transaction back to the mark, else the editor's own
    // transaction rolled back.
    void undoOwnWrites(plat::Database& db, std::optional<plat::Savepoint>& mark);
    // Commits after a successful apply; giveRowBack puts the row back when
    // a commit of the editor's own fails.
    void commitAfterApply(plat::Database& db, bool callers,
                          const std::function<void()>& giveRowBack);
    bool askToSave(const QString& question);
    void cancelPending();
    // Runs the exit handler of a data edit once, with the focus taken away
    // from it and given back afterwards.
    void runExitHandlerOnce(QWidget* edit);

  private:
    bool insertLocked_ = false;
};

}  // namespace forms
