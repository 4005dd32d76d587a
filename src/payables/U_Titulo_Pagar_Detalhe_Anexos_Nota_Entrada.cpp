/*
 * Lists the files of an incoming invoice together with those of the titles that pay it, and opens
 * the one clicked. AbreAnexos runs the list query for an invoice and reports whether it found
 * anything; the grid shows the result through DS_NotaEntradaAnexos. A click on the file column
 * calls AbreAnexo, which reads TIPO and ID_ANEXO from the current row and fetches the bytes with a
 * second query. The list itself never loads file contents.
 */
#include "payables/U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"

#include "frame/ArquivoPrivado.h"
#include "payables/GradeLeitura.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"

namespace payables {

namespace {

// The invoice's own files, then those of the titles that pay it: named on
// the title (when the invoice has no due-date rows and no livestock
// settlement pays the title), through its due-date rows, or through a
// livestock settlement that covers it.
const char* const kAnexosNota =
    R"(SELECT /*PRG #4044*/ 'N' TIPO, 'Nota Entrada' ORIGEM, A.DESCRICAO,
       A.NOME_ARQUIVO, A.ID_NOTA_ENTRADA_ANEXOS, A.SEQUENCIAL_NOTA_ENTRADA,
       A.ID_NOTA_ENTRADA_ANEXOS ID_ANEXO
  FROM TALDA_MAT.NOTA_ENTRADA_ANEXOS A
 WHERE A.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
UNION
SELECT 'T', 'Título' || ' - ' || T.NUMERO_TITULO, TA.DESCRICAO, TA.NOME_ARQUIVO, NULL, NULL,
       TA.ID_TITULO_PAGAR_ANEXOS
  FROM TALDA_FIN.TITULO_PAGAR T
  JOIN TALDA_FIN.TITULO_PAGAR_ANEXOS TA ON TA.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
 WHERE (T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
        AND NOT EXISTS (SELECT 1 FROM TALDA_MAT.VENCIMENTOS_NOTA V
                         WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)
        AND NOT EXISTS (SELECT 1 FROM TALDA_PEC.ACERTO_FORMA_PAGAMENTO AF
                         WHERE AF.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR))
    OR T.SEQUENCIAL_TITULO_PAGAR IN (SELECT V.SEQUENCIAL_TITULO_PAGAR FROM TALDA_MAT.VENCIMENTOS_NOTA V
                                      WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)
    OR T.SEQUENCIAL_TITULO_PAGAR IN (SELECT AF.SEQUENCIAL_TITULO_PAGAR
                                       FROM TALDA_PEC.ACERTO_FORMA_PAGAMENTO AF
                                       JOIN TALDA_PEC.ACERTO_NOTA_FISCAL AN ON AN.ID_ACERTO = AF.ID_ACERTO
                                      WHERE AN.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)
 ORDER BY 1, 7)";

const QString kErroAnexo = QStringLiteral("Erro ao Abrir o Arquivo! Por favor, anexe novamente!");

}  // namespace

TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(
    QWidget* owner)
    : forms::TF_Single_Form(owner) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada"));
    setCaption(QStringLiteral("Titulo Pagar Detalhe Anexos Nota Entrada"));
    B_Sair->setText(QStringLiteral("Sair da Tela"));
    Q_NotaEntradaAnexos = std::make_unique<plat::Query>();
    Q_NotaEntradaAnexos->setName(QStringLiteral("Q_NotaEntradaAnexos"));
    // The text is read as UTF-8 because it holds an accented literal. Its ORDER BY 1, 7 sorts by
    // TIPO and then ID_ANEXO, so the invoice's "N" rows come before the titles' "T" rows.
    Q_NotaEntradaAnexos->sql().setText(QString::fromUtf8(kAnexosNota));
    DS_NotaEntradaAnexos = std::make_unique<plat::DataSource>(Q_NotaEntradaAnexos.get());
    cxGridAnexosNota = GradeLeitura(
        "cxGridAnexosNota", body(), DS_NotaEntradaAnexos.get(),
        {{"ORIGEM", "Origem"}, {"DESCRICAO", "Descrição"}, {"NOME_ARQUIVO", "Arquivo"}});
    // The "Arquivo" column is a link to the file.
    cxGridAnexosNota->onClick = [this](QWidget&) {
        // Columns count from 0, so 2 is the third one, NOME_ARQUIVO. This number must follow any
        // change in the column list above.
        if (cxGridAnexosNota->selectedIndex() == 2)
            AbreAnexo();
    };
    bodyLayout()->addWidget(cxGridAnexosNota, 1);
    resize(620, 300);
}

TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::~TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada() {
    // The destructor body runs before the members are destroyed, so the grid goes while its data
    // source and query still exist. Left to Qt's parent clean-up, it would outlive both.
    delete cxGridAnexosNota;
}

bool TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::AbreAnexos(const plat::Value& notaEntrada) {
    plat::Query& q = *Q_NotaEntradaAnexos;
    // The query may still be open for another invoice, so it is closed before the parameter
    // changes.
    q.close();
    q.paramByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).setValue(notaEntrada);
    q.open();
    return !q.isEmpty();
}

void TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::AbreAnexo() {
    plat::Query& a = *Q_NotaEntradaAnexos;
    if (!a.active() || a.isEmpty())
        return;
    // The two attachment tables number their rows separately, so ID_ANEXO alone does not identify
    // a file; TIPO tells which table to read.
    const bool daNota = a.fieldByName(QStringLiteral("TIPO")).asString() == QLatin1String("N");
    plat::Query q;
    q.sql().setText(daNota ? QStringLiteral("SELECT /*PRG #4044*/ NOME_ARQUIVO, ARQUIVO "
                                            "FROM TALDA_MAT.NOTA_ENTRADA_ANEXOS "
                                            "WHERE ID_NOTA_ENTRADA_ANEXOS = :ID_ANEXO")
                           : QStringLiteral("SELECT /*PRG #4044*/ NOME_ARQUIVO, ARQUIVO "
                                            "FROM TALDA_FIN.TITULO_PAGAR_ANEXOS "
                                            "WHERE ID_TITULO_PAGAR_ANEXOS = :ID_ANEXO"));
    q.paramByName(QStringLiteral("ID_ANEXO"))
        .setValue(a.fieldByName(QStringLiteral("ID_ANEXO")).value());
    q.open();
    // The row may have been deleted since the list was read; then nothing is opened.
    if (q.isEmpty())
        return;
    frame::AbreAnexoGuardado(TF_Titulo_Pagar_Detalhe::PastaAnexosPagar(),
                             q.fieldByName(QStringLiteral("NOME_ARQUIVO")).asString(),
                             q.fieldByName(QStringLiteral("ARQUIVO")).asBytes(), kErroAnexo);
}

}  // namespace payables
