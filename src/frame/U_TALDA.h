#pragma once

#include <initializer_list>
#include <utility>

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>

#include "core/Value.h"
#include "db/Param.h"

class QWidget;
namespace plat {
class DataSet;
class Query;
}  // namespace plat

// The routine unit every screen uses to ask the database small questions,
// switch optional clauses of its queries and fill key lists. Each routine runs
// a query of its own over "Data_Base" and keeps no state; none opens, commits
// or rolls back a transaction.
namespace frame {

// Table, column, key column and condition are the calling code's own names,
// never user input; only the key value is bound.
plat::Value LookupValue(const QString& table, const QString& column, const QString& keyColumn,
                        const QString& condition, const plat::Value& key);
// The first row as a list of parameters named after its columns (values as
// text, "" for Null); null when there is no row.
std::unique_ptr<plat::ParamList> LookupRow(const QString& table, const QString& column,
                                           const QString& keyColumn, const QString& condition,
                                           const plat::Value& key);
plat::Value ConfigValue(const QString& column);
// "Sequence X não existe!" when the sequence is missing; other failures
// (rights, connection) keep their own text.
qint64 NextSequenceValue(const QString& sequence);
QString CurrentDbUser();
qint64 CodigoUsuarioAtual();
plat::Value CurrentCompany();
// The server's date and time: the module's "now" for business dates.
QDateTime ServerNow();
QString CompanyName(qint64 company);
// Null image when there is none or anything fails.
QImage CompanyLogo();
QString RamoAtividadeEmpresa(qint64 company);
bool UsuarioPossuiRole(const QString& role);
qint64 EntidadeAtiva(qint64 idEntidade);
double LayoutExportacaoAtivo(qint64 idLayout);
bool CategoriaPedidoAtiva(qint64 categoria);
bool BoletoHomologado(const QString& conta, bool avisar, qint64 idEspecieCobranca,
                      qint64 sequencialContaCorrente);
qint64 ConsultaLiberacaoVencimentoPagar(const QString& numeroTitulo, const QString& usuarioLiberado,
                                        const QDateTime& dataVencimento, qint64 codigoFornecedor,
                                        qint64 codigoEmpresa);
QString FormataNumeroTituloReceber(const QString& numeroTitulo, const QString& separador,
                                   const QString& formato, qint64 parcela, qint64 codigoEmpresa);
// A new open query over "Data_Base" with the given text; the caller frees it.
std::unique_ptr<plat::Query> AbreConsulta(const QString& sql);
// The statement opened with its parameters bound by name.
std::unique_ptr<plat::Query> AbreConsulta(
    const QString& sql, std::initializer_list<std::pair<const char*, plat::Value>> valores);
// Whether the current record really changed (typed-over identical values do not count).
bool IsDataSetModified(const plat::DataSet* query);
bool PermissaoImpressao(const QString& formName);
// The checked state of every check box inside the group, per database user and key.
void SaveCheckBoxPreferences(const QString& key, QWidget* groupBox);
void LoadCheckBoxPreferences(const QString& key, QWidget* groupBox);

// Optional clauses: each stands between "/*NAME(I)*/" and "/*NAME(F)*/";
// switched off it becomes one comment "/*NAME(R) … NAME(R)*/" with its colons
// doubled, so it holds no parameter. Markers match whole names only (an end
// "NAME(R)*/" right after name characters belongs to a longer name only when
// that name's start "/*LONGER_NAME(R)" is in the text); an end before its
// start, a start without an end or a clause inside another of the same name
// raises an error naming the marker, and the SQL stays as it was.
void ToggleSqlHints(plat::Query& query, const QStringList& names, bool on);
// Key lists in TALDA.CLAUSULA_IN, one per key number.
void ClearInList(int key);
// Numbers go to NUMERO, dates to DATA, texts to CARACTER; anything else raises
// "Tipo de dado inválido!".
void AddToInList(int key, const plat::Value& value);
QString SubstituiTexto(const QString& text, const QString& oldText, const QString& newText);
void SubstituiTextoSQL(plat::Query& query, const QString& oldText, const QString& newText);

}  // namespace frame

namespace plat {
class DBGrid;
class GridView;
}  // namespace plat

namespace frame {

// Controls of a container, at any depth: plain and data-aware edits become
// read-only (enabled: writable); other edits, buttons, speed buttons, radio
// groups, check boxes, date and currency edits and look-up combos are
// disabled or enabled. Data grids keep working.
void SetControlsEnabled(QWidget* container, bool enabled);
// Edit-type controls: writable (enabled, tab stop, white) or read-only (grey,
// out of the tab order, except memos, which stay reachable to scroll).
void SetEditsWritable(QWidget* control, bool writable);
void AlternaEdicaoContainer(QWidget* container, bool writable);
void AlternaEdicaoControle(QWidget* control, bool writable);
// Moves the grid's dataset to the first row whose selected field begins with
// the character (any case), for text and number fields.
void LocalizaIncrementalGrid(plat::DBGrid* grid, QChar key);

// The export of a grid to a spreadsheet chosen by the user (XLSX or XLS).
void ExportGridToExcel(plat::DBGrid* grid);
void ExportGridToExcel(plat::GridView* grid);
// The file to export to; empty when cancelled (or an existing file is not to be replaced).
QString EscolheArquivoExportacao();
QString ClientMachineName();
// 0 when the state registration is valid for the state ("ISENTO" always is).
int ValidaInscricaoEstadual(const QString& inscricao, const QString& uf);
// Merges the files, in order, into the temporary folder under the output name;
// returns the merged file's path.
QString UnePDFs(const QStringList& arquivos, const QString& nomeSaida);
bool AbreArquivo(const QString& path);
bool ImprimeArquivo(const QString& path);
bool DLLCarregavel(const QString& library);
QString DiretorioTemporario();
// A few of the old special folder numbers: 0 desktop, 5 documents, 26 the
// user's application data, 28 its local part, 35 common application data.
QString PastaEspecial(int folder);
QString PastaDadosComuns();
// Only while the query edits or inserts: a .BMP file is stored as JPEG, any
// other file is read as a JPEG picture; the bytes go into the field.
void CarregaImagemBlob(plat::DataSet& query, const QString& field, const QString& file);

}  // namespace frame
