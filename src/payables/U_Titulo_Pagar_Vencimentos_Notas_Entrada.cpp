/*
 * Lists the payable titles of one incoming invoice in a grid. The constructor wires query, data
 * source and grid together but fetches nothing; rows are read when the form is shown, for the key
 * held in pb_Sequencial_Nota_Entrada at that moment, so the caller has to set it first. Open and
 * settled amounts come from database functions in the query itself, the open one as of the current
 * day.
 */
#include "payables/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"

#include "payables/GradeLeitura.h"

namespace payables {

namespace {

// The invoice's titles: those that name it and have no due-date rows, and
// those its due-date rows point at.
const char* const kVencimentos = R"(SELECT /*PRG #7927*/
       CASE T.ORIGEM WHEN 'M' THEN 'Notas de Entradas' WHEN 'T' THEN 'Contatos'
                     WHEN 'A' THEN 'Adiantamentos' WHEN 'D' THEN 'Outras Despesas'
                     WHEN 'P' THEN 'Previsões' WHEN 'C' THEN 'Acadêmico'
                     WHEN 'O' THEN 'Conversão' WHEN 'L' THEN 'Folha de Pagamento' END ORIGEM,
       T.SEQUENCIAL_TITULO_PAGAR, E.CODIGO_ESPECIE, E.DESCRICAO, T.NUMERO_TITULO,
       T.DATA_EMISSAO, T.DATA_VENCIMENTO, T.VALOR,
       PKG_TITULO_PAGAR.VALOR_ABERTO(T.SEQUENCIAL_TITULO_PAGAR, CAST(TRUNC(SYSDATE()) AS TIMESTAMP)) VALOR_ABERTO,
       PKG_TITULO_PAGAR.VALOR_PAGO(T.SEQUENCIAL_TITULO_PAGAR) VALOR_LIQUIDADO
  FROM TALDA_FIN.TITULO_PAGAR T
  LEFT JOIN TALDA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO
 WHERE (T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
        AND NOT EXISTS (SELECT 1 FROM TALDA_MAT.VENCIMENTOS_NOTA V
                         WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR))
    OR T.SEQUENCIAL_TITULO_PAGAR IN (SELECT V.SEQUENCIAL_TITULO_PAGAR FROM TALDA_MAT.VENCIMENTOS_NOTA V
                                      WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)
 ORDER BY T.DATA_EMISSAO, T.DATA_VENCIMENTO, T.SEQUENCIAL_TITULO_PAGAR)";

}  // namespace

TF_Titulo_Pagar_Vencimentos_Notas_Entrada::TF_Titulo_Pagar_Vencimentos_Notas_Entrada(QWidget* owner)
    : forms::TF_Single_Form(owner) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Vencimentos_Notas_Entrada"));
    setCaption(QStringLiteral("Vencimentos da Nota de Entrada"));
    Q_VencimentosNotaEntrada = std::make_unique<plat::Query>();
    Q_VencimentosNotaEntrada->setName(QStringLiteral("Q_VencimentosNotaEntrada"));
    // Read as UTF-8 because the origin names in the SQL carry accents. A title that names this
    // invoice but has due-date rows is left to those rows, so it is listed under the invoice they
    // point at.
    Q_VencimentosNotaEntrada->sql().setText(QString::fromUtf8(kVencimentos));
    // Set on opening, when the result's fields are there to be formatted, and so repeated on each
    // reopening.
    Q_VencimentosNotaEntrada->afterOpen = [](plat::DataSet& d) {
        for (const char* c : {"VALOR", "VALOR_ABERTO", "VALOR_LIQUIDADO"})
            d.fieldByName(QString::fromLatin1(c)).setDisplayFormat(QStringLiteral(",0.00"));
    };
    // Holds a bare pointer to the query. The query is declared first in the class, so it is
    // destroyed after the data source.
    DS_VencimentosNotaEntrada = std::make_unique<plat::DataSource>(Q_VencimentosNotaEntrada.get());
    grdVencimentos = GradeLeitura("grdVencimentos", body(), DS_VencimentosNotaEntrada.get(),
                                  {{"ORIGEM", "Origem"},
                                   {"SEQUENCIAL_TITULO_PAGAR", "Chave"},
                                   {"DESCRICAO", "Espécie"},
                                   {"NUMERO_TITULO", "Número Título"},
                                   {"DATA_EMISSAO", "Emissão"},
                                   {"DATA_VENCIMENTO", "Vencimento"},
                                   {"VALOR", "Valor"},
                                   {"VALOR_ABERTO", "Aberto"},
                                   {"VALOR_LIQUIDADO", "Liquidado"}});
    bodyLayout()->addWidget(grdVencimentos, 1);
    resize(760, 320);
}

// Members are destroyed before the base class deletes child widgets, hence the explicit delete. Qt
// takes a deleted child off its parent's list, so the grid is not deleted twice.
TF_Titulo_Pagar_Vencimentos_Notas_Entrada::~TF_Titulo_Pagar_Vencimentos_Notas_Entrada() {
    // The grid reads the data source, which goes before the window's children.
    delete grdVencimentos;
}

void TF_Titulo_Pagar_Vencimentos_Notas_Entrada::FormShow() {
    forms::TF_Single_Form::FormShow();
    plat::Query& q = *Q_VencimentosNotaEntrada;
    // Closed first so that showing the form again reads the rows for the current key instead of
    // keeping the earlier result.
    q.close();
    q.paramByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).setValue(pb_Sequencial_Nota_Entrada);
    q.open();
}

}  // namespace payables
