/*
 * Edits one row of the occurrence list in a dialog whose controls are bound to the list's own data
 * source. The caller binds them once with setFonte and then uses setEditavel to decide whether
 * date, text and kind may be written. Typed values travel through the bound dataset, while the
 * bytes of an attached file go to the table in a separate UPDATE, keyed by the row's sequence
 * number. Just the file's name comes back to the dataset.
 */
#include "settlement/U_Historico_Cliente_Detalhe_Ocorrencia.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>

#include "core/Error.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Query.h"
#include "ui/Dialogs.h"

namespace settlement {

// Set by the constructor and cleared by the destructor; the console's handlers reach the dialog
// through it.
TF_Historico_Cliente_Detalhe_Ocorrencia* F_Historico_Cliente_Detalhe_Ocorrencia = nullptr;

namespace {
// Counted in QString units (UTF-16), not in bytes.
constexpr int kHistoricoOcorrenciaMaximo = 1024;
}

TF_Historico_Cliente_Detalhe_Ocorrencia::TF_Historico_Cliente_Detalhe_Ocorrencia(QWidget* owner)
    : TF_DetailGrid2(owner) {
    setObjectName(QStringLiteral("F_Historico_Cliente_Detalhe_Ocorrencia"));
    setCaption(QStringLiteral("Detalhes Ocorrência"));
    F_Historico_Cliente_Detalhe_Ocorrencia = this;
    auto* campos = new QWidget(body());
    auto* g = new QGridLayout(campos);
    edtData = new plat::DBEdit(QStringLiteral("edtData"), campos);
    edtData->setInputMask(QStringLiteral("99/99/9999 99:99:99;_"));
    mmHistorico = new plat::DBMemo(QStringLiteral("mmHistorico"), campos);
    // The memo has no length limit of its own: cut what goes past it.
    QObject::connect(mmHistorico, &QPlainTextEdit::textChanged, this, [this] {
        // Setting the cut text fires textChanged again, but the second pass finds exactly 1024
        // units and stops, so this does not loop.
        const QString t = mmHistorico->text();
        if (t.size() > kHistoricoOcorrenciaMaximo)
            mmHistorico->setText(t.left(kHistoricoOcorrenciaMaximo));
    });
    rgTipoConsulta = new plat::DBRadioGroup(QStringLiteral("rgTipoConsulta"),
                                            QStringLiteral("Tipo Ocorrência"), campos);
    rgTipoConsulta->setItems(
        {QStringLiteral("Serasa"), QStringLiteral("SCI"), QStringLiteral("SPC"),
         QStringLiteral("Sefaz"), QStringLiteral("Outras")},
        5);
    // Codes stored in TIPO_CONSULTA, matched to the captions by position: choosing the third, SPC,
    // stores "P". Reorder both lists together. The list query and its filter use the same codes.
    rgTipoConsulta->values = {QStringLiteral("E"), QStringLiteral("S"), QStringLiteral("P"),
                              QStringLiteral("Z"), QStringLiteral("O")};
    B_AnexarArquivo = new plat::SpeedButton(QStringLiteral("B_AnexarArquivo"),
                                            QStringLiteral("&Anexar Arquivo"), campos);
    edtNomeArquivo = new plat::DBEdit(QStringLiteral("edtNomeArquivo"), campos);
    edtNomeArquivo->setReadOnly(true);
    g->addWidget(new plat::Label(QStringLiteral("lbData"), QStringLiteral("Data"), campos), 0, 0);
    g->addWidget(edtData, 0, 1);
    g->addWidget(
        new plat::Label(QStringLiteral("lbHistorico"), QStringLiteral("Histórico"), campos), 1, 0);
    g->addWidget(mmHistorico, 2, 0, 1, 3);
    g->addWidget(rgTipoConsulta, 3, 0, 1, 3);
    g->addWidget(B_AnexarArquivo, 4, 0);
    g->addWidget(edtNomeArquivo, 4, 1, 1, 2);
    g->setColumnStretch(2, 1);
    g->setRowStretch(2, 1);
    bodyLayout()->addWidget(campos, 1);
    resize(620, 420);
    B_AnexarArquivo->onClick = [this](QWidget&) { B_AnexarArquivoClick(); };
}

TF_Historico_Cliente_Detalhe_Ocorrencia::~TF_Historico_Cliente_Detalhe_Ocorrencia() {
    // A newer instance may have taken the pointer over; it is cleared just when it still points
    // here.
    if (F_Historico_Cliente_Detalhe_Ocorrencia == this)
        F_Historico_Cliente_Detalhe_Ocorrencia = nullptr;
}

void TF_Historico_Cliente_Detalhe_Ocorrencia::setFonte(plat::DataSource* fonte) {
    edtData->setDataField(fonte, QStringLiteral("DATA"));
    mmHistorico->setDataField(fonte, QStringLiteral("HISTORICO"));
    rgTipoConsulta->setDataField(fonte, QStringLiteral("TIPO_CONSULTA"));
    edtNomeArquivo->setDataField(fonte, QStringLiteral("NOME_ARQUIVO"));
}

// The attach button is not touched: its state follows NOME_ARQUIVO, set in FormShow and Novo. The
// file name edit stays read-only in both modes.
void TF_Historico_Cliente_Detalhe_Ocorrencia::setEditavel(bool editavel) {
    edtData->setReadOnly(!editavel);
    mmHistorico->setReadOnly(!editavel);
    rgTipoConsulta->setEnabled(editavel);
}

void TF_Historico_Cliente_Detalhe_Ocorrencia::FormShow() {
    FirstTabField = edtData;
    TF_DetailGrid2::FormShow();
    const plat::Field* nome =
        MainTable ? MainTable->findField(QStringLiteral("NOME_ARQUIVO")) : nullptr;
    // One file per row: the button is open while the row has no file name, or when no such field
    // can be read.
    B_AnexarArquivo->setEnabled(!nome || nome->asString().isEmpty());
}

void TF_Historico_Cliente_Detalhe_Ocorrencia::Novo() {
    TF_DetailGrid2::Novo();
    // The same dialog instance is reused, so a Sefaz row shown earlier may have left the controls
    // locked.
    setEditavel(true);
    const plat::Field* nome =
        MainTable ? MainTable->findField(QStringLiteral("NOME_ARQUIVO")) : nullptr;
    B_AnexarArquivo->setEnabled(!nome || nome->asString().isEmpty());
}

void TF_Historico_Cliente_Detalhe_Ocorrencia::B_AnexarArquivoClick() {
    if (!B_AnexarArquivo->isEnabled() || !MainTable)
        return;
    // Comes before the test below, which reads the HISTORICO field of the dataset and not the
    // memo.
    ExecutaOnExit();
    if (MainTable->fieldByName(QStringLiteral("HISTORICO")).asString().trimmed().isEmpty()) {
        plat::messageDlg(QStringLiteral("Histórico não informado! Por favor, verifique!"),
                         plat::MsgType::Error, plat::Btn::Ok);
        return;
    }
    // The row must exist before its file is written into it.
    if (MainTable->editing())
        Grava();
    plat::FileDialogOptions opcoes;
    opcoes.filter = QStringLiteral("|*.txt||*.pdf||*.doc||*.xls");
    QString nome;
    if (plat::Dialogs::current().openFile(opcoes)) {
        QFile arquivo(opcoes.fileName);
        // Thrown before the UPDATE is built, so an unreadable file leaves the stored row as it
        // was.
        if (!arquivo.open(QIODevice::ReadOnly))
            throw plat::Error(QStringLiteral("Não foi possível ler o arquivo %1: %2")
                                  .arg(opcoes.fileName, arquivo.errorString()));
        const QByteArray dados = arquivo.readAll();
        nome = QFileInfo(opcoes.fileName).fileName();
        plat::Query q;
        // ARQUIVO is set to NULL because the console's btnArquivoClick prefers that column
        // whenever it is not null; a value left there would hide the bytes written here.
        q.sql().setText(
            QStringLiteral("UPDATE TALDA_FIN.OCORRENCIA_CLIENTE SET\n"
                           "ARQUIVO_OCORRENCIA = :ARQUIVO_OCORRENCIA, NOME_ARQUIVO = "
                           ":NOME_ARQUIVO, ARQUIVO = NULL \n"
                           "WHERE SEQUENCIAL_OCORRENCIA_CLIENTE = :SEQUENCIAL_OCORRENCIA_CLIENTE"));
        q.paramByName(QStringLiteral("ARQUIVO_OCORRENCIA")).setAsBytes(dados);
        q.paramByName(QStringLiteral("NOME_ARQUIVO")).setAsString(nome);
        q.paramByName(QStringLiteral("SEQUENCIAL_OCORRENCIA_CLIENTE"))
            .setValue(
                MainTable->fieldByName(QStringLiteral("SEQUENCIAL_OCORRENCIA_CLIENTE")).value());
        q.execSql();
    }
    // Grava may have ended the edit state, and a field can be set only while editing. The name is
    // repeated in the dataset because the list's own UPDATE also writes NOME_ARQUIVO, from this
    // field, and would otherwise put the old value back.
    if (!MainTable->editing())
        MainTable->edit();
    MainTable->fieldByName(QStringLiteral("NOME_ARQUIVO")).setAsString(nome);
    if (!nome.isEmpty())
        B_AnexarArquivo->setEnabled(false);
}

}  // namespace settlement
