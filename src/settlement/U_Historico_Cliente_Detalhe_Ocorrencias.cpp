/*
 * Runs three tabs of a client's credit history: occurrences with their attachments, CISP alerts
 * and Serasa monitoring blocks. For each tab a monta method sets the SQL, builds the grid and
 * wires the handlers, and it has to run before the methods that load the data. Loading follows one
 * pattern: close the query, set its parameters, open it again. On the Serasa tab, moving to
 * another block also runs a second query for the block's field layout, which is used to cut its
 * raw text into a one-row table.
 */
#include "settlement/U_Historico_Cliente_Detalhe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>

#include "core/Error.h"
#include "db/Field.h"
#include "frame/ArquivoPrivado.h"
#include "frame/U_TALDA.h"
#include "settlement/U_Historico_Cliente_Detalhe_Interno.h"
#include "settlement/U_Historico_Cliente_Detalhe_Ocorrencia.h"
#include "shell/Shell.h"

namespace settlement {

using historico_interno::gradeDaAbaHistorico;

// ------------------------------------------- occurrences, CISP and Serasa

namespace {

const char* const kOcorrenciaHist =
    R"(SELECT /*PRG# 4436*/ O.SEQUENCIAL_OCORRENCIA_CLIENTE, O.CODIGO_CLIENTE, O.DATA, O.USUARIO, O.HISTORICO,
       O.DATA_AGENDA, O.TIPO_OCORRENCIA, O.TIPO_CONSULTA, O.NOME_ARQUIVO,
       SUBSTR(O.HISTORICO, 1, 250) HISTORICO_REDUZIDO,
       CASE O.TIPO_CONSULTA WHEN 'E' THEN 'Serasa' WHEN 'S' THEN 'SCI' WHEN 'P' THEN 'SPC'
                            WHEN 'Z' THEN 'Sefaz' WHEN 'O' THEN 'Outras' END DESC_TIPO_CONSULTA
  FROM TALDA_FIN.OCORRENCIA_CLIENTE O
 WHERE O.CODIGO_CLIENTE IN (SELECT I.NUMERO FROM TALDA.CLAUSULA_IN I WHERE I.CHAVE = 1)
   AND (CAST(:TIPO_CONSULTA AS varchar) = 'TODOS' OR O.TIPO_CONSULTA = CAST(:TIPO_CONSULTA AS varchar))
 ORDER BY O.DATA DESC, O.SEQUENCIAL_OCORRENCIA_CLIENTE DESC)";

// The attached bytes are not part of the insert; they arrive later through the dialog's own
// UPDATE, which needs this row to exist.
const char* const kOcorrenciaInsereHist =
    R"(INSERT INTO TALDA_FIN.OCORRENCIA_CLIENTE
       (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, DATA, HISTORICO, DATA_AGENDA, TIPO_OCORRENCIA,
        TIPO_CONSULTA, NOME_ARQUIVO, ARQUIVO)
VALUES (:SEQUENCIAL_OCORRENCIA_CLIENTE, :CODIGO_CLIENTE, :DATA, :HISTORICO, :DATA_AGENDA, :TIPO_OCORRENCIA,
        :TIPO_CONSULTA, :NOME_ARQUIVO, ''))";

// The row is found by the OLD_ parameter, apart from the new values in SET. ARQUIVO_OCORRENCIA and
// ARQUIVO are left out on purpose of the statement's reach: saving a changed text or date does not
// disturb the stored file. NOME_ARQUIVO is written, so the dataset must hold the current name.
const char* const kOcorrenciaAlteraHist =
    R"(UPDATE TALDA_FIN.OCORRENCIA_CLIENTE
   SET CODIGO_CLIENTE = :CODIGO_CLIENTE, DATA = :DATA, HISTORICO = :HISTORICO, DATA_AGENDA = :DATA_AGENDA,
       TIPO_OCORRENCIA = :TIPO_OCORRENCIA, TIPO_CONSULTA = :TIPO_CONSULTA, NOME_ARQUIVO = :NOME_ARQUIVO
 WHERE SEQUENCIAL_OCORRENCIA_CLIENTE = :OLD_SEQUENCIAL_OCORRENCIA_CLIENTE)";

const char* const kOcorrenciaExcluiHist =
    R"(DELETE FROM TALDA_FIN.OCORRENCIA_CLIENTE
 WHERE SEQUENCIAL_OCORRENCIA_CLIENTE = :OLD_SEQUENCIAL_OCORRENCIA_CLIENTE)";

// INCLUSAO and EXCLUSAO carry 'I' and 'E', or null when their box is unticked. A null inside IN
// matches no row, so with INCLUSAO null and EXCLUSAO 'E' just the exclusions remain, and with both
// null the result is empty.
const char* const kCispAlertaHist =
    R"(SELECT /*PRG# 4436*/ I.CODIGO_ASSOCIADO, I.CODIGO_ALERTA, A.DESCRICAO, I.DATA_GERACAO, I.SITUACAO,
       CASE WHEN I.SITUACAO = 'I' THEN 'INCLUSÃO' ELSE 'EXCLUSÃO' END SITUACAO1,
       CASE WHEN I.TIPO = 'E' THEN 'EMPRESA' ELSE 'SÓCIO' END TIPO
  FROM TALDA_FIN.CISP_ALERTA_INFORMACAO I
  JOIN TALDA_FIN.CISP_ALERTA A ON A.CODIGO_ALERTA = I.CODIGO_ALERTA
 WHERE I.CODIGO_CLIENTE = :CODIGO_CLIENTE
   AND I.SITUACAO IN (CAST(:INCLUSAO AS varchar), CAST(:EXCLUSAO AS varchar))
 ORDER BY I.CODIGO_ASSOCIADO, I.CODIGO_ALERTA, I.DATA_GERACAO DESC)";

// The end date counts as a whole day: with data_fim 31/03 rows pass up to, but not including,
// 01/04 00:00. The LEFT JOINs keep a block whose code has no description. INFORMACAO_BLOCO is cut
// to 254 characters, and the detail line is decoded from this cut text, not from the full column.
const char* const kCarteiraSerasaHist =
    R"(SELECT /*PRG# 4436*/ DISTINCT M.ID_SERASA_MONITORAMENTO, M.DATA_REFERENCIA, M.TIPO_PROCESSAMENTO,
       CASE WHEN M.TIPO_PROCESSAMENTO = 'D' THEN 'Diário' ELSE 'Semanal' END DESC_TIPO_PROCESSAMENTO,
       B.ID_BLOCO_SERASA_MONITORAMENTO, B.INDICADOR_INFORMACAO, B.BLOCO, B.TIPO_INFORMACAO,
       SUBSTR(B.INFORMACAO_BLOCO, 1, 254) INFORMACAO_BLOCO,
       CONCAT(B.ID_BLOCO_SERASA_MONITORAMENTO, ' - ', L.DESCRICAO) GRUPO,
       CONCAT(B.INDICADOR_INFORMACAO, ' - ', DI.DESCRICAO) DESC_INDICADOR_INFORMACAO,
       CONCAT(B.BLOCO, ' - ', L.DESCRICAO) DESC_BLOCO,
       CONCAT(B.TIPO_INFORMACAO, ' - ', DT.DESCRICAO) DESC_TIPO_INFORMACAO
  FROM TALDA_FIN.SERASA_MONITORAMENTO M
  JOIN TALDA_FIN.SERASA_MONITORAMENTO_ITEM I ON I.ID_SERASA_MONITORAMENTO = M.ID_SERASA_MONITORAMENTO
  JOIN TALDA_FIN.BLOCO_SERASA_MONITORAMENTO B ON B.ID_SERASA_MONITORAMENTO_ITEM = I.ID_SERASA_MONITORAMENTO_ITEM
  LEFT JOIN TALDA_FIN.LAYOUT_SERASA_MONITORA L ON L.BLOCO = B.BLOCO
  LEFT JOIN TALDA_FIN.SERASA_MONITORA_DESCRICAO DI
         ON DI.CAMPO = 'INDICADOR_INFORMACAO' AND DI.CODIGO = B.INDICADOR_INFORMACAO
  LEFT JOIN TALDA_FIN.SERASA_MONITORA_DESCRICAO DT
         ON DT.CAMPO = 'TIPO_INFORMACAO' AND DT.CODIGO = B.TIPO_INFORMACAO
 WHERE I.CODIGO_CLIENTE = :codigo_cliente
   AND M.DATA_REFERENCIA >= CAST(:data_ini AS timestamp)
   AND M.DATA_REFERENCIA < CAST(:data_fim AS timestamp) + INTERVAL '1 day'
   AND B.VISUALIZA = 1
 ORDER BY M.DATA_REFERENCIA DESC, B.ID_BLOCO_SERASA_MONITORAMENTO)";

// Finds the field layout through the block's BLOCO code: each row gives the name, start, length,
// type and format of one piece of INFORMACAO_BLOCO. A field without a description is titled with
// its own name. The order by POSICAO_INICIAL becomes the column order of the detail grid.
const char* const kCarteiraSerasaDetalheHist =
    R"(SELECT /*PRG# 4436*/ DISTINCT LI.ID_LAYOUT_SERASA_MONITORA_ITEM, LI.ID_LAYOUT_SERASA_MONITORA, LI.CAMPO,
       LI.TIPO, LI.POSICAO_INICIAL, LI.TAMANHO, LI.FORMATO, NVL(LI.DESCRICAO, LI.CAMPO) DESCRICAO
  FROM TALDA_FIN.LAYOUT_SERASA_MONITORA_ITEM LI
  JOIN TALDA_FIN.LAYOUT_SERASA_MONITORA L ON L.ID_LAYOUT_SERASA_MONITORA = LI.ID_LAYOUT_SERASA_MONITORA
  JOIN TALDA_FIN.BLOCO_SERASA_MONITORAMENTO B ON B.BLOCO = L.BLOCO
  JOIN TALDA_FIN.SERASA_MONITORAMENTO_ITEM I ON I.ID_SERASA_MONITORAMENTO_ITEM = B.ID_SERASA_MONITORAMENTO_ITEM
 WHERE B.ID_BLOCO_SERASA_MONITORAMENTO = :id_bloco_serasa_monitoramento
   AND I.CODIGO_CLIENTE = :codigo_cliente
 ORDER BY LI.POSICAO_INICIAL, LI.ID_LAYOUT_SERASA_MONITORA_ITEM)";

const char* const kTiposConsultaOcorr[] = {"TODOS", "E", "S", "P", "Z", "O"};

// Repeats the CASE of the list query, for rows changed locally before the query is read again. A
// new code has to be added in both places; an unknown one gives an empty text.
QString descricaoConsultaOcorr(const QString& tipo) {
    if (tipo == QLatin1String("E"))
        return QStringLiteral("Serasa");
    if (tipo == QLatin1String("S"))
        return QStringLiteral("SCI");
    if (tipo == QLatin1String("P"))
        return QStringLiteral("SPC");
    if (tipo == QLatin1String("Z"))
        return QStringLiteral("Sefaz");
    if (tipo == QLatin1String("O"))
        return QStringLiteral("Outras");
    return {};
}

// Shared by the menu handler and the beforeDelete guard, so both refuse with the same words.
const QString kNaoExcluiSefaz = QStringLiteral(
    "Operação não Permitida! Não é possivel excluir uma ocorrência do Tipo Ocorrência Sefaz.");
const QString kErroAnexo = QStringLiteral("Erro ao Abrir o Arquivo! Por favor, anexe novamente!");

}  // namespace

// Prepares the occurrence tab in dependency order: query and its write statements, row events,
// filter and grid, menu, and last the edit dialog. No data is read here; Atualiza_Ocorrencia does
// that.
void TF_Historico_Cliente_Detalhe::montaOcorrencias() {
    Q_Ocorrencia.setName(QStringLiteral("Q_Ocorrencia"));
    Q_Ocorrencia.sql().setText(QString::fromUtf8(kOcorrenciaHist));
    // With cached updates the row changes are written by the three statements of UPD_Ocorrencia,
    // not derived from the SELECT, which has computed columns and a subquery.
    Q_Ocorrencia.setCachedUpdates(true);
    UPD_Ocorrencia.insertSql().setText(QString::fromUtf8(kOcorrenciaInsereHist));
    UPD_Ocorrencia.modifySql().setText(QString::fromUtf8(kOcorrenciaAlteraHist));
    UPD_Ocorrencia.deleteSql().setText(QString::fromUtf8(kOcorrenciaExcluiHist));
    Q_Ocorrencia.setUpdateObject(&UPD_Ocorrencia);
    // Fills a new row before the user sees it. The key is drawn from the database sequence at
    // once, not on saving, so the dialog already has it when it attaches a file by key. The date
    // comes from the server's clock, not the workstation's, and the kind starts as "O", Outras.
    Q_Ocorrencia.afterInsert = [this](plat::DataSet& d) {
        d.fieldByName(QStringLiteral("SEQUENCIAL_OCORRENCIA_CLIENTE"))
            .setAsInteger(
                frame::NextSequenceValue(QStringLiteral("TALDA_FIN.sq_ocorrencia_cliente")));
        d.fieldByName(QStringLiteral("CODIGO_CLIENTE")).setValue(campoLista("CODIGO_CLIENTE"));
        d.fieldByName(QStringLiteral("DATA")).setAsDateTime(frame::ServerNow());
        d.fieldByName(QStringLiteral("TIPO_OCORRENCIA")).setAsInteger(0);
        d.fieldByName(QStringLiteral("TIPO_CONSULTA")).setAsString(QStringLiteral("O"));
    };
    // Brings the two computed columns in line with what was typed, since the database fills them
    // only when the query is opened. The 250 characters match the SUBSTR of the SELECT.
    Q_Ocorrencia.beforePost = [](plat::DataSet& d) {
        d.fieldByName(QStringLiteral("HISTORICO_REDUZIDO"))
            .setAsString(d.fieldByName(QStringLiteral("HISTORICO")).asString().left(250));
        d.fieldByName(QStringLiteral("DESC_TIPO_CONSULTA"))
            .setAsString(
                descricaoConsultaOcorr(d.fieldByName(QStringLiteral("TIPO_CONSULTA")).asString()));
    };
    // Stops the deletion of a Sefaz row whichever way the delete was started; b_excluiClick tests
    // the same thing earlier. The user has already been told by the message, so the exception that
    // cancels the delete is the silent one.
    Q_Ocorrencia.beforeDelete = [](plat::DataSet& d) {
        if (d.fieldByName(QStringLiteral("TIPO_CONSULTA")).asString() != QLatin1String("Z"))
            return;
        plat::messageDlg(kNaoExcluiSefaz, plat::MsgType::Error, plat::Btn::Ok);
        throw plat::SilentAbort();
    };

    auto* cabeca = new QWidget(tsOcorrencias);
    auto* h = new QHBoxLayout(cabeca);
    h->setContentsMargins(0, 0, 0, 0);
    rgFiltroOcorrencia = new plat::RadioGroup(QStringLiteral("rgFiltroOcorrencia"),
                                              QStringLiteral("Filtrar"), cabeca);
    rgFiltroOcorrencia->setItems(
        {QStringLiteral("Todas"), QStringLiteral("Serasa"), QStringLiteral("CSI"),
         QStringLiteral("SPC"), QStringLiteral("SEFAZ"), QStringLiteral("Outras")},
        6);
    // Starts on "Todas", and is set before onClick is wired further down, so no query runs while
    // the tab is being built.
    rgFiltroOcorrencia->setItemIndex(0);
    h->addWidget(rgFiltroOcorrencia, 1);
    btnArquivo =
        new plat::SpeedButton(QStringLiteral("btnArquivo"), QStringLiteral("&Abrir Anexo"), cabeca);
    h->addWidget(btnArquivo);
    // The tab already holds its grid: the filter goes above it.
    grdOcorrencia = gradeDaAbaHistorico(tsOcorrencias, QStringLiteral("grdOcorrencias"), cabeca);
    grdOcorrencia->setColumns(
        {plat::GridColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 130),
         plat::GridColumn(QStringLiteral("USUARIO"), QStringLiteral("Usuário"), 100),
         plat::GridColumn(QStringLiteral("HISTORICO_REDUZIDO"), QStringLiteral("Histórico"), 380),
         plat::GridColumn(QStringLiteral("DESC_TIPO_CONSULTA"), QStringLiteral("Consulta"), 80),
         plat::GridColumn(QStringLiteral("NOME_ARQUIVO"), QStringLiteral("Anexo"), 160)});
    grdOcorrencia->setDataSource(&DS_Ocorrencia);
    // Rows are changed through the dialog, not in the grid's cells.
    grdOcorrencia->setReadOnly(true);
    pmOcorrencia = new plat::PopupMenu(QStringLiteral("pmOcorrencia"), grdOcorrencia);
    pmOcorrencia->addItem(QStringLiteral("Adiciona"), QStringLiteral("Adiciona"), QString(),
                          [this] { plat::guard([this] { b_adicionaClick(); }); });
    pmOcorrencia->addItem(QStringLiteral("Modifica"), QStringLiteral("Modifica"), QString(),
                          [this] { plat::guard([this] { b_modificaClick(); }); });
    pmOcorrencia->addItem(QStringLiteral("Exclui"), QStringLiteral("Exclui"), QString(),
                          [this] { plat::guard([this] { b_excluiClick(); }); });
    plat::attachPopup(grdOcorrencia, pmOcorrencia);
    // A double click does the same as the menu's "Modifica", including the lock on Sefaz rows.
    grdOcorrencia->onDblClick = [this](QWidget&) { b_modificaClick(); };
    rgFiltroOcorrencia->onClick = [this](QWidget&) { Filtra_Ocorrencias(); };
    btnArquivo->onClick = [this](QWidget&) { btnArquivoClick(); };

    // Made once and reused for each row. Its constructor stores it in
    // F_Historico_Cliente_Detalhe_Ocorrencia, which the add, change and delete handlers use
    // without testing for null, so they depend on this step having run.
    auto* dialogo = plat::Form::create<TF_Historico_Cliente_Detalhe_Ocorrencia>(this);
    dialogo->setFonte(&DS_Ocorrencia);
}

void TF_Historico_Cliente_Detalhe::Atualiza_Ocorrencia() {
    Q_Ocorrencia.close();
    const int i = std::clamp(rgFiltroOcorrencia->itemIndex(), 0, 5);
    Q_Ocorrencia.paramByName(QStringLiteral("TIPO_CONSULTA"))
        .setAsString(QString::fromLatin1(kTiposConsultaOcorr[i]));
    Q_Ocorrencia.open();
}

void TF_Historico_Cliente_Detalhe::Filtra_Ocorrencias() {
    Atualiza_Ocorrencia();
}

// Tells whether the current row is a Sefaz one. The order of the tests matters: the field is read
// only when the query is open and has a row; otherwise the answer is false.
bool TF_Historico_Cliente_Detalhe::ocorrenciaSefaz() const {
    return Q_Ocorrencia.active() && !Q_Ocorrencia.isEmpty() &&
           Q_Ocorrencia.fieldByName(QStringLiteral("TIPO_CONSULTA")).asString() ==
               QLatin1String("Z");
}

void TF_Historico_Cliente_Detalhe::b_adicionaClick() {
    TF_Historico_Cliente_Detalhe_Ocorrencia* d = F_Historico_Cliente_Detalhe_Ocorrencia;
    // The tab may not have been loaded yet, and the dialog works on an open dataset.
    if (!Q_Ocorrencia.active())
        Atualiza_Ocorrencia();
    // Undoes the lock that b_modificaClick may have left on the shared dialog after a Sefaz row.
    d->setEditavel(true);
    d->NovoRegistro(Q_Ocorrencia);
    // Reading the list again puts the new row in its date order and drops it if its kind does not
    // match the filter.
    Atualiza_Ocorrencia();
}

// A Sefaz row still opens, so its full text can be read, but with date, text and kind locked and
// after a notice. Both branches set the mode, because the dialog keeps the one from its last use.
void TF_Historico_Cliente_Detalhe::b_modificaClick() {
    TF_Historico_Cliente_Detalhe_Ocorrencia* d = F_Historico_Cliente_Detalhe_Ocorrencia;
    if (!Q_Ocorrencia.active())
        Atualiza_Ocorrencia();
    if (ocorrenciaSefaz()) {
        d->setEditavel(false);
        plat::messageDlg(
            QStringLiteral("Atenção! Não é possível alterar ocorrências do tipo SEFAZ!"),
            plat::MsgType::Information, plat::Btn::Ok);
    } else {
        d->setEditavel(true);
    }
    d->AlteraRegistro(Q_Ocorrencia);
    Atualiza_Ocorrencia();
}

// Does nothing without a current row. The Sefaz test comes before the dialog's ExcluiRegistro, so
// the refusal is given before any deletion is begun; beforeDelete remains as the guard on the
// dataset itself.
void TF_Historico_Cliente_Detalhe::b_excluiClick() {
    if (!Q_Ocorrencia.active() || Q_Ocorrencia.isEmpty())
        return;
    if (ocorrenciaSefaz()) {
        plat::messageDlg(kNaoExcluiSefaz, plat::MsgType::Error, plat::Btn::Ok);
        return;
    }
    F_Historico_Cliente_Detalhe_Ocorrencia->ExcluiRegistro(Q_Ocorrencia);
    Atualiza_Ocorrencia();
}

// Folder handed to AbreAnexoGuardado for the attachment. The parts are joined as they are, with no
// separator added between them, and the result ends in a slash.
QString TF_Historico_Cliente_Detalhe::PastaAnexos() {
    return plat::shell::userDataFolder() + QStringLiteral("MORVANTI/");
}

// Opens the attachment of the current row. The file is read by key at the moment of the click,
// because the list query brings just the name; the contents would otherwise be loaded for every
// row listed.
void TF_Historico_Cliente_Detalhe::btnArquivoClick() {
    if (!Q_Ocorrencia.active() || Q_Ocorrencia.isEmpty())
        return;
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "SELECT NOME_ARQUIVO, ARQUIVO_OCORRENCIA, ARQUIVO FROM TALDA_FIN.OCORRENCIA_CLIENTE\n"
        " WHERE SEQUENCIAL_OCORRENCIA_CLIENTE = :SEQUENCIAL_OCORRENCIA_CLIENTE"));
    q.paramByName(QStringLiteral("SEQUENCIAL_OCORRENCIA_CLIENTE"))
        .setValue(
            Q_Ocorrencia.fieldByName(QStringLiteral("SEQUENCIAL_OCORRENCIA_CLIENTE")).value());
    q.open();
    // The row may be gone from the table since the list was read; that case is handled like a row
    // with no attachment.
    const QString guardado =
        q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("NOME_ARQUIVO")).asString();
    if (guardado.trimmed().isEmpty()) {
        plat::messageDlg(QStringLiteral("Não há aquivo em anexo! Verifique."),
                         plat::MsgType::Information, plat::Btn::Ok);
        return;
    }
    const plat::Field& texto = q.fieldByName(QStringLiteral("ARQUIVO"));
    // The contents can be in one of two columns. A non-null ARQUIVO is taken as text and turned
    // into UTF-8 bytes; otherwise the binary ARQUIVO_OCORRENCIA is used. A file attached through
    // the dialog takes the second way, as its UPDATE sets ARQUIVO to NULL.
    const QByteArray dados = texto.isNull()
                                 ? q.fieldByName(QStringLiteral("ARQUIVO_OCORRENCIA")).asBytes()
                                 : texto.asString().toUtf8();
    frame::AbreAnexoGuardado(PastaAnexos(), guardado, dados, kErroAnexo);
}

// Builds the CISP tab: the greatest accumulation, the two situation boxes and the alert grid. The
// alerts are not read here but in cbInclusaoClick.
void TF_Historico_Cliente_Detalhe::montaCisp() {
    Q_Cisp_Alerta.setName(QStringLiteral("Q_Cisp_Alerta"));
    Q_Cisp_Alerta.sql().setText(QString::fromUtf8(kCispAlertaHist));
    auto* cabeca = new QWidget(tsCISP);
    auto* h = new QHBoxLayout(cabeca);
    h->setContentsMargins(0, 0, 0, 0);
    // The greatest accumulation comes from the credit situation, read with the
    // "Estatísticas" tab: empty until that tab has been loaded.
    h->addWidget(new plat::Label(QStringLiteral("lbTituloMaiorAcumuloCisp"),
                                 QStringLiteral("Maior Acúmulo"), cabeca));
    auto* valor = new plat::DBText(QStringLiteral("lbMaiorAcumuloCisp"), cabeca);
    valor->setDataField(&DS_DadosCredito, QStringLiteral("VALOR_MAIOR_ACUMULO"));
    lbMaiorAcumuloCisp = valor;
    auto* data = new plat::DBText(QStringLiteral("lbDataMaiorAcumuloCisp"), cabeca);
    data->setDataField(&DS_DadosCredito, QStringLiteral("DATA_MAIOR_ACUMULO"));
    h->addWidget(lbMaiorAcumuloCisp);
    h->addWidget(data);
    cbInclusao =
        new plat::CheckBox(QStringLiteral("cbInclusao"), QStringLiteral("Inclusão"), cabeca);
    cbExclusao =
        new plat::CheckBox(QStringLiteral("cbExclusao"), QStringLiteral("Exclusão"), cabeca);
    // Both boxes start ticked, so the first load shows inclusions and exclusions alike. The
    // handlers are wired at the end of the method, after these calls, so ticking them here cannot
    // open the query.
    cbInclusao->setChecked(true);
    cbExclusao->setChecked(true);
    h->addWidget(cbInclusao);
    h->addWidget(cbExclusao);
    h->addStretch(1);
    grdCisp = gradeDaAbaHistorico(tsCISP, QStringLiteral("grdCISP"), cabeca);
    grdCisp->setColumns(
        {plat::GridColumn(QStringLiteral("CODIGO_ASSOCIADO"), QStringLiteral("Associado"), 80),
         plat::GridColumn(QStringLiteral("CODIGO_ALERTA"), QStringLiteral("Código Alerta"), 90),
         plat::GridColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 300),
         plat::GridColumn(QStringLiteral("DATA_GERACAO"), QStringLiteral("Data Geração"), 100),
         plat::GridColumn(QStringLiteral("SITUACAO1"), QStringLiteral("Situação"), 90),
         plat::GridColumn(QStringLiteral("TIPO"), QStringLiteral("Tipo"), 80)});
    grdCisp->setDataSource(&DS_Cisp_Alerta);
    grdCisp->setReadOnly(true);
    // Exclusions in red.
    grdCisp->onCellStyle = [this](int, const plat::GridColumn&, plat::CellStyle& estilo) {
        // Tests the raw SITUACAO code, which has no column of its own; the grid shows the text
        // SITUACAO1. Black is set explicitly for the other rows.
        const QString s = Q_Cisp_Alerta.fieldByName(QStringLiteral("SITUACAO")).asString();
        estilo.foreground = s == QLatin1String("E") ? QColor(Qt::red) : QColor(Qt::black);
    };
    cbInclusao->onClick = [this](QWidget&) { cbInclusaoClick(); };
    cbExclusao->onClick = [this](QWidget&) { cbInclusaoClick(); };
}

// Reloads the alerts; serves both boxes and mostraBureau. An unticked box sends a null value, not
// an empty text, and the query's IN list then finds nothing for it. With just "Inclusão" ticked
// the parameters are 'I' and null, and only rows with SITUACAO 'I' come back.
void TF_Historico_Cliente_Detalhe::cbInclusaoClick() {
    Q_Cisp_Alerta.close();
    Q_Cisp_Alerta.paramByName(QStringLiteral("CODIGO_CLIENTE"))
        .setValue(campoLista("CODIGO_CLIENTE"));
    Q_Cisp_Alerta.paramByName(QStringLiteral("INCLUSAO"))
        .setValue(cbInclusao->isChecked() ? plat::Value(QStringLiteral("I")) : plat::Value());
    Q_Cisp_Alerta.paramByName(QStringLiteral("EXCLUSAO"))
        .setValue(cbExclusao->isChecked() ? plat::Value(QStringLiteral("E")) : plat::Value());
    Q_Cisp_Alerta.open();
}

// Builds the Serasa tab: a grouped view of the blocks above, and below it a low grid for the
// decoded fields of the current block. The detail grid gets no columns here, since they depend on
// the block.
void TF_Historico_Cliente_Detalhe::montaSerasa() {
    Q_CarteiraSerasa.setName(QStringLiteral("Q_CarteiraSerasa"));
    Q_CarteiraSerasa.sql().setText(QString::fromUtf8(kCarteiraSerasaHist));
    Q_CarteiraSerasaDetalhe.setName(QStringLiteral("Q_CarteiraSerasaDetalhe"));
    Q_CarteiraSerasaDetalhe.sql().setText(QString::fromUtf8(kCarteiraSerasaDetalheHist));
    // The widgets below are added through tsSerasa->layout(), which is null on a tab that has none
    // yet.
    if (!tsSerasa->layout())
        new QVBoxLayout(tsSerasa);
    // The grouped view and the decoded line take the place of the plain grid.
    if (auto* antigo = tsSerasa->findChild<plat::DBGrid*>(QStringLiteral("grdSerasa"),
                                                          Qt::FindDirectChildrenOnly))
        antigo->setVisible(false);
    grdSerasaBloco = new plat::GridView(QStringLiteral("grdSerasaBloco"), tsSerasa);
    // Field names are plain ASCII and read as Latin-1; titles carry accents and must be read as
    // UTF-8, or "Referência" would come out garbled.
    auto coluna = [](const char* campo, const char* titulo, int largura, bool visivel) {
        plat::GridViewColumn c(QString::fromLatin1(campo), QString::fromUtf8(titulo), largura);
        c.visible = visivel;
        return c;
    };
    grdSerasaBloco->setColumns(
        {coluna("DATA_REFERENCIA", "Data Referência", 100, false),
         coluna("GRUPO", "Grupo", 400, true),
         coluna("DESC_TIPO_PROCESSAMENTO", "Tipo Processamento", 100, false),
         coluna("DESC_INDICADOR_INFORMACAO", "Indicador Informação", 150, false),
         coluna("DESC_BLOCO", "Bloco", 150, false),
         coluna("DESC_TIPO_INFORMACAO", "Tipo Informação", 150, false),
         coluna("ID_BLOCO_SERASA_MONITORAMENTO", "Id Bloco", 80, false),
         coluna("INFORMACAO_BLOCO", "Informação", 300, false)});
    grdSerasaBloco->setAllowGrouping(true);
    grdSerasaBloco->setReadOnly(true);
    grdSerasaBloco->setDataSource(&DS_CarteiraSerasa);
    // Refers to the first column of the list above, DATA_REFERENCIA. It is hidden as a column, as
    // the date already appears as the group.
    grdSerasaBloco->groupBy(0);
    tsSerasa->layout()->addWidget(grdSerasaBloco);
    grdSerasaDetalhe = new plat::DBGrid(QStringLiteral("grdSerasaDetalhe"), tsSerasa);
    grdSerasaDetalhe->setReadOnly(true);
    grdSerasaDetalhe->setMaximumHeight(90);
    tsSerasa->layout()->addWidget(grdSerasaDetalhe);
    // Decodes the new current block on each move. Wired last because the handler uses
    // grdSerasaDetalhe, which must exist by then.
    Q_CarteiraSerasa.afterScroll = [this](plat::DataSet&) {
        grdSerasaBlocoTableViewCanFocusRecord();
    };
}

// Loads the blocks of the client for the period in dtInicial and dtFinal, both days included. The
// old detail line is removed first, so it cannot stay on screen when the new period has no blocks.
// The groups are expanded after opening, since they are made from the rows.
void TF_Historico_Cliente_Detalhe::tsGerenciamentoCarteiraShow() {
    limpaSerasaDetalhe();
    Q_CarteiraSerasa.close();
    Q_CarteiraSerasa.paramByName(QStringLiteral("codigo_cliente"))
        .setValue(campoLista("CODIGO_CLIENTE"));
    Q_CarteiraSerasa.paramByName(QStringLiteral("data_ini")).setAsDate(dtInicial->date());
    Q_CarteiraSerasa.paramByName(QStringLiteral("data_fim")).setAsDate(dtFinal->date());
    Q_CarteiraSerasa.open();
    grdSerasaBloco->fullExpand();
}

// Takes the detail down from the outside in: the grid lets go of the source, then the source is
// destroyed, then the table it points to. In another order the grid or the source would hold a
// dangling pointer for a moment. May be called when nothing has been built.
void TF_Historico_Cliente_Detalhe::limpaSerasaDetalhe() {
    grdSerasaDetalhe->setDataSource(nullptr);
    grdSerasaDetalhe->setColumns({});
    dsSerasaDetalhe.reset();
    mtSerasaDetalhe.reset();
}

// Puts slashes into a date of the raw text, keeping the order of its parts: "05032024" with
// DDMMAAAA gives "05/03/2024", and "20240305" with AAAAMMDD gives "2024/03/05". Only type D with a
// format is changed; letter case does not matter. The digits are not checked to be a real date,
// and an unknown format returns the value untouched.
QString TF_Historico_Cliente_Detalhe::Formata_Data_Serasa(const QString& tipo,
                                                          const QString& formato,
                                                          const QString& valor) {
    if (tipo.toUpper() != QLatin1String("D") || formato.trimmed().isEmpty())
        return valor;
    const QString f = formato.trimmed().toUpper();
    // A value that does not have the format's length is shown as it came.
    if (valor.size() != 8)
        return valor;
    if (f == QLatin1String("DDMMAAAA"))
        return valor.mid(0, 2) + QLatin1Char('/') + valor.mid(2, 2) + QLatin1Char('/') +
               valor.mid(4, 4);
    if (f == QLatin1String("AAAAMMDD"))
        return valor.mid(0, 4) + QLatin1Char('/') + valor.mid(4, 2) + QLatin1Char('/') +
               valor.mid(6, 2);
    return valor;
}

// Turns the current block's fixed-width text into one row with a column per layout field. It works
// in two passes: first it creates the columns and collects the values, then it appends the row and
// fills it. With no current block, or no layout for it, the detail grid stays empty, as it was
// cleared at the start.
void TF_Historico_Cliente_Detalhe::grdSerasaBlocoTableViewCanFocusRecord() {
    limpaSerasaDetalhe();
    if (!Q_CarteiraSerasa.active() || Q_CarteiraSerasa.isEmpty())
        return;
    const plat::Value bloco =
        Q_CarteiraSerasa.fieldByName(QStringLiteral("ID_BLOCO_SERASA_MONITORAMENTO")).value();
    const QString informacao =
        Q_CarteiraSerasa.fieldByName(QStringLiteral("INFORMACAO_BLOCO")).asString();
    plat::Query& layout = Q_CarteiraSerasaDetalhe;
    layout.close();
    layout.paramByName(QStringLiteral("id_bloco_serasa_monitoramento")).setValue(bloco);
    layout.paramByName(QStringLiteral("codigo_cliente")).setValue(campoLista("CODIGO_CLIENTE"));
    layout.open();
    if (layout.isEmpty())
        return;
    // campo is the column's name in the memory table, which may carry a suffix; descricao is the
    // title shown.
    struct ItemSerasa {
        QString campo, descricao, valor;
    };
    std::vector<ItemSerasa> itens;
    // A new table for each block, because the set of columns changes with the layout.
    mtSerasaDetalhe = std::make_unique<plat::MemTable>();
    layout.fetchAll();
    for (layout.first(); !layout.eof(); layout.next()) {
        const auto texto = [&layout](const char* c) {
            return layout.fieldByName(QLatin1String(c)).asString();
        };
        const int tamanho = int(layout.fieldByName(QStringLiteral("TAMANHO")).asInteger());
        const int inicio = int(layout.fieldByName(QStringLiteral("POSICAO_INICIAL")).asInteger());
        // A repeated field name gets a field of its own, so no value is lost.
        QString campo = texto("CAMPO");
        // With three fields named VALOR the columns become VALOR, VALOR1 and VALOR2: the third
        // finds the first two names taken, and the loop goes on from 2 until a name is free.
        if (!mtSerasaDetalhe->tryAddColumn(campo, tamanho)) {
            campo += QLatin1Char('1');
            for (int n = 2; !mtSerasaDetalhe->tryAddColumn(campo, tamanho); ++n)
                campo = texto("CAMPO") + QString::number(n);
        }
        // POSICAO_INICIAL counts from 1 and mid() from 0: start 11 with length 8 reads mid(10, 8),
        // characters 11 to 18. A start of 0 or less is treated as 1. A start beyond the text gives
        // an empty value. The possibly suffixed campo is kept, so the second pass writes to the
        // right column.
        itens.push_back({campo, texto("DESCRICAO"),
                         Formata_Data_Serasa(texto("TIPO"), texto("FORMATO"),
                                             informacao.mid(qMax(inicio, 1) - 1, tamanho))});
    }
    // The columns are complete from here on, so the single row can be made and filled.
    mtSerasaDetalhe->clear();
    mtSerasaDetalhe->append();
    std::vector<plat::GridColumn> colunas;
    for (const ItemSerasa& item : itens) {
        plat::GridColumn c(item.campo, item.descricao, 150);
        c.titleAlignment = Qt::AlignHCenter;
        colunas.push_back(c);
        mtSerasaDetalhe->fieldByName(item.campo).setAsString(item.valor);
    }
    mtSerasaDetalhe->post();
    // The grid and the source hold plain pointers; the two members own the objects and keep them
    // alive until limpaSerasaDetalhe. The source is attached after the columns are set, so the
    // grid shows the titles chosen here.
    dsSerasaDetalhe = std::make_unique<plat::DataSource>(mtSerasaDetalhe.get());
    grdSerasaDetalhe->setColumns(colunas);
    grdSerasaDetalhe->setDataSource(dsSerasaDetalhe.get());
}

// Loads the CISP alerts with the boxes as they stand.
void TF_Historico_Cliente_Detalhe::mostraBureau() {
    cbInclusaoClick();
}

// The occurrences are read again in any case, the Serasa blocks only while their tab is in front,
// which spares the heavier query when nobody is looking at it.
void TF_Historico_Cliente_Detalhe::filtraBureau() {
    Atualiza_Ocorrencia();
    if (PageControl1->activePage() == tsSerasa)
        tsGerenciamentoCarteiraShow();
}

}  // namespace settlement
