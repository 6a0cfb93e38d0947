#pragma once
// The identifiers of the application file (apps/application/ZULLumaresca2014EXT.ZUL)
// that the program's code names, in one place:
// - data objects: the identifier that a form's dataset, or a detail grid's, carries
//   in its events; named after what it shows;
// - form identifiers (Form::): forms over a shared data object that carry their own
//   identifier in the form events, so that their grids can be set up apart;
// - nodes of the tree (Node::): the menus the main window fills and the forms opened
//   by number.
// kNamedIds lists every constant with what it claims to be (its table, or the
// node's caption); the application-file test checks each row against the file.

namespace DataObjects {

// Data objects of the forms (the table each one's form writes).
inline constexpr int kAlumnos = 3;               // T01Alumnos
inline constexpr int kProfesores = 5;            // T04Profesores
inline constexpr int kGrupos = 14;               // T05Grupos
inline constexpr int kTarifasPrecios = 88;       // T07TarifasPrecios
inline constexpr int kCursos = 110;              // T03Cursos
inline constexpr int kMatriculas = 186;          // T02Matriculas (also the attendance form)
inline constexpr int kIncidencias = 193;         // T11Incidencias
inline constexpr int kFacturas = 198;            // T15FacturasCab (the three invoice forms)
inline constexpr int kFormasCobro = 213;         // T17FormasCobro
inline constexpr int kConceptosMatricula = 242;  // T14ConceptosMatricula (the three concept forms)
inline constexpr int kCentros = 251;             // T20Centros
inline constexpr int kBoletines = 296;           // T24BoletinesNotas
inline constexpr int kLiquidaciones = 348;       // T27LiquidacionesCab
inline constexpr int kSeriesFacturas = 10831;    // T18Series
inline constexpr int kTiposIva = 10832;          // T22TiposIva
inline constexpr int kTiposIncidencia = 10833;   // T12TipoIncidencias
inline constexpr int kFormatosBoletin = 10834;   // T23FormatosBoletinesNotas

// Data objects of the detail grids (the table each one shows).
inline constexpr int kLineasFactura = 199;           // T16FacturasCue: lines of an invoice
inline constexpr int kConceptosDeMatricula = 203;    // T14: the concepts of an enrolment
inline constexpr int kNotasBoletin = 300;            // T25NotasBoletin: the grades of a report card
inline constexpr int kFaltasAsistencia = 302;        // T26FaltasAsistencia: the attendance form's absences
inline constexpr int kLineasLiquidacion = 349;       // T28LiquidacionesCue: lines of a settlement
inline constexpr int kConceptosDeCursoOGrupo = 368;  // T14: the concepts of a course or group
inline constexpr int kMatriculasDeAlumnoOGrupo = 10841;  // T02: a student's or group's enrolments (read-only)
inline constexpr int kGruposDeCursoOProfesor = 10842;    // T05: a course's or teacher's groups (read-only)
inline constexpr int kFaltasDeMatricula = 10843;         // T26: an enrolment's absences (read-only)

namespace Form {
inline constexpr int kConsultaConceptosMatriculas = 203;    // T14, node Node::kConsultaConceptosMatriculas
inline constexpr int kFacturas = 208;                       // T15, node Node::kFacturas
inline constexpr int kFacturasPendientesYCobradas = 209;    // T15, nodes 10724 and 11165
inline constexpr int kFaltasAsistencia = 303;               // T02, node Node::kFaltasAsistencia
inline constexpr int kConsultaConceptosCursosGrupos = 368;  // T14, node Node::kConsultaConceptosCursosGrupos
}  // namespace Form

namespace Node {
// The menus of the menu bar.
inline constexpr int kMenuTablas = 391;
inline constexpr int kMenuFacturacion = 10722;
inline constexpr int kMenuHistorico = 11161;
inline constexpr int kMenuConsultas = 11335;
// The forms.
inline constexpr int kCentros = 11342;
inline constexpr int kAlumnos = 11780;
inline constexpr int kProfesores = 11781;
inline constexpr int kCursos = 11778;
inline constexpr int kGrupos = 11779;
inline constexpr int kMatriculas = 11782;
inline constexpr int kConceptosMatricula = 11783;
inline constexpr int kTarifasPrecios = 11784;
inline constexpr int kFormasCobro = 11785;
inline constexpr int kSeriesFacturas = 11786;
inline constexpr int kTiposIva = 11787;
inline constexpr int kTiposIncidencia = 11788;
inline constexpr int kFormatosBoletin = 11632;
inline constexpr int kFacturas = 10723;
inline constexpr int kFacturasPendientes = 10724;
inline constexpr int kLiquidaciones = 10725;
inline constexpr int kIncidencias = 11162;
inline constexpr int kBoletines = 11163;
inline constexpr int kFaltasAsistencia = 11164;
inline constexpr int kFacturasCobradas = 11165;
inline constexpr int kConsultaConceptosMatriculas = 11336;
inline constexpr int kConsultaConceptosCursosGrupos = 11337;
}  // namespace Node

// What a row of kNamedIds claims.
enum class TNamedIdKind {
  DataObject,        // a form's data object; `what` is the table the form writes
  DetailDataObject,  // a detail grid's data object; `what` is the table the grid shows
  FormObject,        // a form's own identifier; `what` is the table of the form
  Menu,              // a menu node; `what` is its caption
  FormNode,          // a form node; `what` is its caption (without the shortcut)
};

struct TNamedId {
  TNamedIdKind kind;
  int id;
  const char* what;  // UTF-8
};

// Every constant above, once.
inline constexpr TNamedId kNamedIds[] = {
    {TNamedIdKind::DataObject, kAlumnos, "T01Alumnos"},
    {TNamedIdKind::DataObject, kProfesores, "T04Profesores"},
    {TNamedIdKind::DataObject, kGrupos, "T05Grupos"},
    {TNamedIdKind::DataObject, kTarifasPrecios, "T07TarifasPrecios"},
    {TNamedIdKind::DataObject, kCursos, "T03Cursos"},
    {TNamedIdKind::DataObject, kMatriculas, "T02Matriculas"},
    {TNamedIdKind::DataObject, kIncidencias, "T11Incidencias"},
    {TNamedIdKind::DataObject, kFacturas, "T15FacturasCab"},
    {TNamedIdKind::DataObject, kFormasCobro, "T17FormasCobro"},
    {TNamedIdKind::DataObject, kConceptosMatricula, "T14ConceptosMatricula"},
    {TNamedIdKind::DataObject, kCentros, "T20Centros"},
    {TNamedIdKind::DataObject, kBoletines, "T24BoletinesNotas"},
    {TNamedIdKind::DataObject, kLiquidaciones, "T27LiquidacionesCab"},
    {TNamedIdKind::DataObject, kSeriesFacturas, "T18Series"},
    {TNamedIdKind::DataObject, kTiposIva, "T22TiposIva"},
    {TNamedIdKind::DataObject, kTiposIncidencia, "T12TipoIncidencias"},
    {TNamedIdKind::DataObject, kFormatosBoletin, "T23FormatosBoletinesNotas"},
    {TNamedIdKind::DetailDataObject, kLineasFactura, "T16FacturasCue"},
    {TNamedIdKind::DetailDataObject, kConceptosDeMatricula, "T14ConceptosMatricula"},
    {TNamedIdKind::DetailDataObject, kNotasBoletin, "T25NotasBoletin"},
    {TNamedIdKind::DetailDataObject, kFaltasAsistencia, "T26FaltasAsistencia"},
    {TNamedIdKind::DetailDataObject, kLineasLiquidacion, "T28LiquidacionesCue"},
    {TNamedIdKind::DetailDataObject, kConceptosDeCursoOGrupo, "T14ConceptosMatricula"},
    {TNamedIdKind::DetailDataObject, kMatriculasDeAlumnoOGrupo, "T02Matriculas"},
    {TNamedIdKind::DetailDataObject, kGruposDeCursoOProfesor, "T05Grupos"},
    {TNamedIdKind::DetailDataObject, kFaltasDeMatricula, "T26FaltasAsistencia"},
    {TNamedIdKind::FormObject, Form::kConsultaConceptosMatriculas, "T14ConceptosMatricula"},
    {TNamedIdKind::FormObject, Form::kFacturas, "T15FacturasCab"},
    {TNamedIdKind::FormObject, Form::kFacturasPendientesYCobradas, "T15FacturasCab"},
    {TNamedIdKind::FormObject, Form::kFaltasAsistencia, "T02Matriculas"},
    {TNamedIdKind::FormObject, Form::kConsultaConceptosCursosGrupos, "T14ConceptosMatricula"},
    {TNamedIdKind::Menu, Node::kMenuTablas, "Tablas"},
    {TNamedIdKind::Menu, Node::kMenuFacturacion, "Facturación"},
    {TNamedIdKind::Menu, Node::kMenuHistorico, "Histórico"},
    {TNamedIdKind::Menu, Node::kMenuConsultas, "Consultas"},
    {TNamedIdKind::FormNode, Node::kCentros, "Centros"},
    {TNamedIdKind::FormNode, Node::kAlumnos, "Alumnos"},
    {TNamedIdKind::FormNode, Node::kProfesores, "Profesores"},
    {TNamedIdKind::FormNode, Node::kCursos, "Cursos"},
    {TNamedIdKind::FormNode, Node::kGrupos, "Grupos"},
    {TNamedIdKind::FormNode, Node::kMatriculas, "Matrículas"},
    {TNamedIdKind::FormNode, Node::kConceptosMatricula, "Conceptos de matrícula"},
    {TNamedIdKind::FormNode, Node::kTarifasPrecios, "Tarifas de precios"},
    {TNamedIdKind::FormNode, Node::kFormasCobro, "Formas de cobro"},
    {TNamedIdKind::FormNode, Node::kSeriesFacturas, "Series de facturas"},
    {TNamedIdKind::FormNode, Node::kTiposIva, "Tipos de IVA"},
    {TNamedIdKind::FormNode, Node::kTiposIncidencia, "Tipos de incidencias"},
    {TNamedIdKind::FormNode, Node::kFormatosBoletin, "Formatos de los boletines de notas"},
    {TNamedIdKind::FormNode, Node::kFacturas, "Facturas"},
    {TNamedIdKind::FormNode, Node::kFacturasPendientes, "Facturas pendientes de cobro"},
    {TNamedIdKind::FormNode, Node::kLiquidaciones, "Liquidaciones"},
    {TNamedIdKind::FormNode, Node::kIncidencias, "Incidencias"},
    {TNamedIdKind::FormNode, Node::kBoletines, "Boletines de notas"},
    {TNamedIdKind::FormNode, Node::kFaltasAsistencia, "Faltas de asistencia"},
    {TNamedIdKind::FormNode, Node::kFacturasCobradas, "Facturas cobradas y devueltas"},
    {TNamedIdKind::FormNode, Node::kConsultaConceptosMatriculas, "Conceptos de cobro de las matrículas"},
    {TNamedIdKind::FormNode, Node::kConsultaConceptosCursosGrupos, "Conceptos de cobro de cursos y grupos"},
};

}  // namespace DataObjects
