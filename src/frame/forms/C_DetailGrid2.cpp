#include "frame/forms/C_DetailGrid2.h"

#include "core/Error.h"
#include "db/DataSet.h"
#include "db/Database.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_TALDA.h"
#include "frame/forms/C_Direitos.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"
#include "ui/Dialogs.h"

namespace forms {

namespace {

plat::Database& sharedDatabase() {
    return plat::Database::byName(QStringLiteral("Data_Base"));
}

plat::LangDispatcher* dispatcher() {
    return frame::DataModule_Library ? &frame::DataModule_Library->siLangDispatcher_Main : nullptr;
}

int detailGrid2CommitHolds = 0;

}  // namespace

void TF_DetailGrid2::holdCommits(bool hold) {
    detailGrid2CommitHolds += hold ? 1 : -1;
    if (detailGrid2CommitHolds < 0)
        detailGrid2CommitHolds = 0;
}

bool TF_DetailGrid2::commitsHeld() {
    return detailGrid2CommitHolds > 0;
}

TF_DetailGrid2::TF_DetailGrid2(QWidget* owner) : TF_Global_Form(owner) {
    B_Novo = ToolBar1->insertButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"),
                                    QStringLiteral("Grava e insere um novo registro"), nullptr);
    B_Grava = ToolBar1->insertButton(QStringLiteral("B_Grava"), QStringLiteral("&Grava"),
                                     QStringLiteral("Grava e fecha a tela"), nullptr);
    B_Sair = ToolBar1->insertButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                    QStringLiteral("Fechar a tela"), nullptr);
    B_Novo->onClick = [this](QWidget&) { B_NovoClick(); };
    B_Grava->onClick = [this](QWidget&) { B_GravaClick(); };
    B_Sair->onClick = [this](QWidget&) { closeForm(); };
    PopupMenu1 = new plat::PopupMenu(QStringLiteral("PopupMenu1"), this);
    Novo1 = PopupMenu1->addItem(QStringLiteral("Novo1"), QStringLiteral("&Novo"),
                                QStringLiteral("Ins"), [this] { B_Novo->click(); });
    Grava1 = PopupMenu1->addItem(QStringLiteral("Grava1"), QStringLiteral("&Grava"),
                                 QStringLiteral("Ctrl+S"), [this] { B_Grava->click(); });
    Sair1 = PopupMenu1->addItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"),
                                QStringLiteral("Esc"), [this] { B_Sair->click(); });
    setPopupMenu(PopupMenu1);
    PopupMenu2 = new plat::PopupMenu(QStringLiteral("PopupMenu2"), this);
    Adiciona1 = PopupMenu2->addItem(QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"),
                                    QStringLiteral("Ins"));
    Modifica1 = PopupMenu2->addItem(QStringLiteral("Modifica1"), QStringLiteral("&Modifica"),
                                    QStringLiteral("Alt+Enter"));
    Exclui1 = PopupMenu2->addItem(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"),
                                  QStringLiteral("Ctrl+Del"));
    siLang = std::make_unique<plat::Translator>(dispatcher(), this);
    siLang->addString(QStringLiteral("IDS_0"), {QStringLiteral("Deseja excluir registro?"),
                                                QStringLiteral("Desea borrar el registro?"),
                                                QStringLiteral("Do you delete record?")});
    siLang->addString(
        QStringLiteral("IDS_1"),
        {QStringLiteral("Dados alterados. Deseja gravar o registro?"),
         QStringLiteral("Desea gravar el registro?"), QStringLiteral("Do you save record?")});
    siLang->addCaption(QStringLiteral("B_Novo"),
                       {QStringLiteral("&Novo"), QStringLiteral("&Nuevo"), QStringLiteral("&New")});
    siLang->addCaption(
        QStringLiteral("B_Grava"),
        {QStringLiteral("&Grava"), QStringLiteral("&Graba"), QStringLiteral("&Save")});
    siLang->addCaption(QStringLiteral("B_Sair"), {QStringLiteral("&Sair"), QStringLiteral("&Salir"),
                                                  QStringLiteral("E&xit")});
    siLang->addCaption(QStringLiteral("Novo1"),
                       {QStringLiteral("&Novo"), QStringLiteral("&Nuevo"), QStringLiteral("&New")});
    siLang->addCaption(
        QStringLiteral("Grava1"),
        {QStringLiteral("&Grava"), QStringLiteral("&Graba"), QStringLiteral("&Save")});
    siLang->addCaption(QStringLiteral("Sair1"), {QStringLiteral("&Sair"), QStringLiteral("&Salir"),
                                                 QStringLiteral("E&xit")});
    siLang->addCaption(
        QStringLiteral("Adiciona1"),
        {QStringLiteral("&Adiciona"), QStringLiteral("&Agrega"), QStringLiteral("&Add")});
    siLang->addCaption(
        QStringLiteral("Modifica1"),
        {QStringLiteral("&Modifica"), QStringLiteral("&Modifica"), QStringLiteral("&Modify")});
    siLang->addCaption(
        QStringLiteral("Exclui1"),
        {QStringLiteral("&Exclui"), QStringLiteral("&Borra"), QStringLiteral("&Delete")});
    siLang->apply();
    setKeyPreview(true);
    OnCommit = [](bool) {};
    OnCancel = [](bool) {};
}

TF_DetailGrid2::~TF_DetailGrid2() = default;

void TF_DetailGrid2::readRights() {
    const Direitos d = LeDireitos();
    NO_Insert = d.noInsert;
    NO_Update = d.noUpdate;
    NO_Delete = d.noDelete;
}

void TF_DetailGrid2::giveBackShowHandler() {
    if (!onShow && !SavedObjects.empty())
        onShow = SavedObjects.front().OnShow;
}

void TF_DetailGrid2::giveBackSavedObjects() {
    for (int i = 0; i < SavedObjectsCount && size_t(i) < SavedObjects.size(); ++i) {
        TSavedObject& s = SavedObjects[size_t(i)];
        if (i == 0) {
            onShow = s.OnShow;
            continue;
        }
        if (!s.SavedObject)
            continue;
        if (s.SavedClass == QLatin1String("TSpeedButton")) {
            static_cast<plat::SpeedButton*>(s.SavedObject.data())->setEnabled(s.Enabled);
        } else if (s.SavedClass == QLatin1String("TMenuItem")) {
            static_cast<plat::MenuItem*>(s.SavedObject.data())->setEnabled(s.Enabled);
        } else if (s.SavedClass == QLatin1String("TDBGrid")) {
            static_cast<plat::DBGrid*>(s.SavedObject.data())->setReadOnly(s.ReadOnly);
        }
    }
    SavedObjectsCount = 0;
}

void TF_DetailGrid2::cancelPending() {
    if (MainTable && MainTable->active() && MainTable->editing())
        MainTable->cancel();
}

void TF_DetailGrid2::checkInsertRight() const {
    if (NO_Insert) {
        throw plat::Error(
            QStringLiteral("Usuário não possui permissão para incluir registros nesta tela!"));
    }
}

void TF_DetailGrid2::applyInsertRight() {
    if (NO_Insert) {
        B_Novo->setEnabled(false);
        Novo1->setEnabled(false);
        insertLocked_ = true;
    } else if (insertLocked_) {
        B_Novo->setEnabled(true);
        Novo1->setEnabled(true);
        insertLocked_ = false;
    }
}

void TF_DetailGrid2::NovoRegistro(plat::DataSet& table) {
    readRights();
    checkInsertRight();
    giveBackSavedObjects();
    applyInsertRight();
    MainTable = &table;
    SaveObjectsNow = false;
    Novo();
    showModal();
    cancelPending();
}

void TF_DetailGrid2::AlteraRegistro(plat::DataSet& table) {
    MainTable = &table;
    readRights();
    // Changing an empty list's record inserts one.
    if (table.active() && table.isEmpty())
        checkInsertRight();
    giveBackShowHandler();
    applyInsertRight();
    SaveObjectsNow = NO_Update;
    Altera();
    showModal();
    cancelPending();
}

void TF_DetailGrid2::FormActivate() {
    if (!SaveObjectsNow)
        return;
    // Opened view-only again before an insert gave the states back: give them
    // back now, so what is set aside is what the controls really had.
    if (SavedObjectsCount > 0)
        giveBackSavedObjects();
    SavedObjects.clear();
    SavedObjects.push_back({nullptr, QString(), true, false, onShow});
    onShow = nullptr;
    for (QObject* o : components()) {
        const plat::ControlKind k = plat::kindOf(o);
        if (k == plat::ControlKind::SpeedButton && o != B_Sair) {
            auto* b = static_cast<plat::SpeedButton*>(o);
            SavedObjects.push_back({o, QStringLiteral("TSpeedButton"), b->isEnabled(), false, {}});
            b->setEnabled(false);
        } else if (k == plat::ControlKind::MenuItem && o != Sair1) {
            auto* m = static_cast<plat::MenuItem*>(o);
            SavedObjects.push_back({o, QStringLiteral("TMenuItem"), m->isEnabled(), false, {}});
            m->setEnabled(false);
        } else if (k == plat::ControlKind::DBGrid) {
            auto* g = static_cast<plat::DBGrid*>(o);
            SavedObjects.push_back({o, QStringLiteral("TDBGrid"), true, g->readOnly(), {}});
            g->setReadOnly(true);
        }
    }
    SavedObjectsCount = int(SavedObjects.size());
    SaveObjectsNow = false;
}

void TF_DetailGrid2::FormShow() {
    try {
        if (FirstTabField && FirstTabField->isEnabled() &&
            FirstTabField->focusPolicy() != Qt::NoFocus) {
            FirstTabField->setFocus();
        }
    } catch (...) {
    }
}

void TF_DetailGrid2::Novo() {
    MainTable->insert();
}

void TF_DetailGrid2::Altera() {
    MainTable->edit();
}

void TF_DetailGrid2::Cancela() {
    MainTable->cancelUpdates();
}

std::function<void(plat::Database&)> TF_DetailGrid2::commitCallersTransaction;

// The caller's transaction is committed through its owner when one took it
// over; a commit that failed there was handled and the edit it held is gone.
void TF_DetailGrid2::commitOpenTransaction(plat::Database& db, bool callers) {
    if (callers && commitCallersTransaction) {
        commitCallersTransaction(db);
        return;
    }
    if (db.inTransaction())
        db.commit();
}

// Inside a caller's transaction a save or delete works under a mark: a
// failure undoes only the editor's own writes and the caller's work goes on.
// A screen holding commits keeps what was written in its transaction,
// uncommitted. giveRowBack puts the row back for the user after a failure.
void TF_DetailGrid2::writeAndCommit(const std::function<void()>& write,
                                    const std::function<void()>& giveRowBack) {
    plat::Database& db = sharedDatabase();
    const bool callers = db.inTransaction();
    if (!callers)
        db.startTransaction();
    std::optional<plat::Savepoint> mark;
    if (callers)
        mark.emplace(db);
    try {
        write();
        if (mark)
            mark->release();
    } catch (...) {
        undoOwnWrites(db, mark);
        giveRowBack();
        throw;
    }
    if (callers && commitsHeld())
        MainTable->commitUpdates();
    else
        commitAfterApply(db, callers, giveRowBack);
}

void TF_DetailGrid2::saveAndCommit() {
    writeAndCommit(
        [this] {
            MainTable->post();
            MainTable->applyUpdates();
            OnCommit(false);
        },
        [this] {
            if (!MainTable->editing())
                MainTable->edit();
        });
}

void TF_DetailGrid2::undoOwnWrites(plat::Database& db, std::optional<plat::Savepoint>& mark) {
    if (mark)
        mark->rollback();
    else if (db.inTransaction())
        db.rollback();
}

void TF_DetailGrid2::commitAfterApply(plat::Database& db, bool callers,
                                      const std::function<void()>& giveRowBack) {
    try {
        commitOpenTransaction(db, callers);
    } catch (...) {
        if (callers && commitCallersTransaction) {
            // The owner read the lists again: the row this editor held is gone.
            MainTable->cancelUpdates();
            if (showingModal())
                setModalResult(plat::mrCancel);
        } else {
            if (db.inTransaction())
                db.rollback();
            giveRowBack();
        }
        throw;
    }
    MainTable->commitUpdates();
}

void TF_DetailGrid2::Grava() {
    ExecutaOnExit();
    saveAndCommit();
}

void TF_DetailGrid2::deleteAndCommit() {
    writeAndCommit(
        [this] {
            MainTable->remove();
            MainTable->applyUpdates();
            OnCommit(true);
        },
        [this] { Cancela(); });
}

void TF_DetailGrid2::ExcluiRegistro(plat::DataSet& table) {
    if (plat::messageDlg(siLang->str(QStringLiteral("IDS_0")), plat::MsgType::Confirmation,
                         plat::Btn::YesNo) != plat::mrYes) {
        return;
    }
    MainTable = &table;
    deleteAndCommit();
}

void TF_DetailGrid2::ConsultaRegistro(plat::DataSet& table) {
    MainTable = &table;
    for (QObject* o : std::initializer_list<QObject*>{B_Grava, B_Novo})
        static_cast<QWidget*>(o)->setEnabled(false);
    Grava1->setEnabled(false);
    Novo1->setEnabled(false);
    showModal();
    B_Grava->setEnabled(true);
    B_Novo->setEnabled(true);
    Grava1->setEnabled(true);
    Novo1->setEnabled(true);
}

void TF_DetailGrid2::B_NovoClick() {
    checkInsertRight();
    Grava();
    Novo();
    if (onShow)
        onShow(*this);
}

void TF_DetailGrid2::B_GravaClick() {
    Grava();
    closeForm();
}

bool TF_DetailGrid2::askToSave(const QString& question) {
    if (!MainTable || NO_Update || !MainTable->active() || !MainTable->cachedUpdates())
        return true;
    if (!MainTable->updatesPending() && !frame::IsDataSetModified(MainTable))
        return true;
    switch (plat::messageDlg(question, plat::MsgType::Confirmation, plat::Btn::YesNoCancel)) {
        case plat::mrYes:
            Grava();
            return true;  // a failing save raises: the window stays
        case plat::mrNo:
            Cancela();
            return true;
        default:
            return false;
    }
}

void TF_DetailGrid2::FormClose(plat::CloseAction& action) {
    if (!askToSave(siLang->str(QStringLiteral("IDS_1"))))
        action = plat::CloseAction::None;
}

void TF_DetailGrid2::FormKeyPress(QChar& key) {
    enterAsTab(*this, key, true);
}

void TF_DetailGrid2::runExitHandlerOnce(QWidget* edit) {
    auto* control = dynamic_cast<plat::Control*>(edit);
    const plat::Control::Handler handler = control->onExit;
    control->onExit = nullptr;
    try {
        defocusControl();  // the typed text reaches the field
        if (handler)
            handler(*edit);
    } catch (...) {
        control->onExit = handler;
        if (edit->isEnabled() && edit->isVisible())
            edit->setFocus();
        throw;
    }
    control->onExit = handler;
    if (edit->isEnabled() && edit->isVisible())
        edit->setFocus();
}

void TF_DetailGrid2::ExecutaOnExit() {
    QWidget* focused = activeControl();
    if (dynamic_cast<plat::DBEdit*>(focused))
        runExitHandlerOnce(focused);
}

}  // namespace forms
