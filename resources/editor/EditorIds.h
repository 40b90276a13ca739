#pragma once

// The job editor's own dialog, control and string ids, by name. Ids that code in common/
// uses are in resources/common/CommonIds.h.
#include <cstdint>

namespace editor_ids {

// Removing a layer that still holds curves asks this for each such layer (name).
inline constexpr uint32_t kStrLayerContainsCurves = 1036;
// The tool editor's new-tool step asks for the name under this title and second line.
inline constexpr uint32_t kStrEnterToolName = 1039;
inline constexpr uint32_t kStrNewTool = 1040;
// A drawing reader's unexpected failure, with the number 9999 (a cause under kStrErrorReading).
inline constexpr uint32_t kStrUnknownError = 1054;
// The editor's own number of the length field's message. The length field itself shows
// common_ids::kStrInvalidCoordinateFormat (same text), since the production program uses 1057
// for another message.
inline constexpr uint32_t kStrInvalidCoordinateFormat = 1057;
// "Error reading " and a double quote: a file that could not be read follows, then a closing
// quote and, on the next line, the cause.
inline constexpr uint32_t kStrErrorReading = 1062;
// The cause under kStrErrorReading of a file named on the command line (or dropped) that is
// no job, command script or drawing opened directly.
inline constexpr uint32_t kStrNotOpenedFromCommandLine = 1180;

// Drawing import: the import command's messages, and the causes the DXF reader gives under
// kStrErrorReading.
inline constexpr uint32_t kStrErrorAllocatingImporter = 1160;
inline constexpr uint32_t kStrPhotoshopImport = 1161;  // followed by kStrNotImplementedYet
inline constexpr uint32_t kStrNotImplementedYet = 1162;
inline constexpr uint32_t kStrUnknownFileFormat = 1163;
inline constexpr uint32_t kStrBinaryDxfNotSupported = 1164;
inline constexpr uint32_t kStrCoordinateOutOfRange = 1165;
// An import that found nothing to add: the job stays as it was (path).
inline constexpr uint32_t kStrNoCurvesFound = 1168;
// A drawing beyond what one import may hold (a cause under kStrErrorReading).
inline constexpr uint32_t kStrDrawingTooLarge = 1169;

// The Illustrator and EPS reader's messages (also for converted PostScript and traced
// bitmaps), with kStrFormatError and kStrFileNotFound.
inline constexpr uint32_t kStrOutOfMemory = 1166;
inline constexpr uint32_t kStrNotValidEps = 1167;

// --- Layers: the layer edit dialog and its colour button -------------------------------------

inline constexpr uint32_t kDlgEditLayer = 130;
inline constexpr int32_t kIconColor = 132;
// The drawing view's zoom cursor: a magnifier, its hot spot at the lens centre.
inline constexpr int32_t kCursorZoom = 136;

inline constexpr int32_t kCtlEditLayerName = 1400;
inline constexpr int32_t kCtlEditLayerColor = 1401;
inline constexpr int32_t kCtlEditLayerTool = 1402;
inline constexpr int32_t kCtlEditLayerPenLabel = 1403;
inline constexpr int32_t kCtlEditLayerPen = 1404;
inline constexpr int32_t kCtlEditLayerPenRange = 1405;  // "(1-8)"
inline constexpr int32_t kCtlEditLayerVelocityLabel = 1406;
inline constexpr int32_t kCtlEditLayerVelocity = 1407;
inline constexpr int32_t kCtlEditLayerVelocity2 = 1408;
inline constexpr int32_t kCtlEditLayerVelocityUnit = 1409;  // "(mm/sec)", "In/min" for routers
inline constexpr int32_t kCtlEditLayerAccelerationLabel = 1410;
inline constexpr int32_t kCtlEditLayerAcceleration = 1411;
inline constexpr int32_t kCtlEditLayerAcceleration2 = 1412;
inline constexpr int32_t kCtlEditLayerAccelerationRange = 1413;  // "(1-4)"
inline constexpr int32_t kCtlEditLayerPressureLabel = 1414;
inline constexpr int32_t kCtlEditLayerPressure = 1415;
inline constexpr int32_t kCtlEditLayerPressureUnit = 1416;
inline constexpr int32_t kCtlEditLayerWaitLabel = 1417;
// The four waiting times, each with its own label and unit: field n at kCtlEditLayerWait1 + n,
// its label at kCtlEditLayerWait1Label + n and its unit at kCtlEditLayerWait1Unit + n.
inline constexpr int32_t kCtlEditLayerWait1 = 1418;
inline constexpr int32_t kCtlEditLayerWait2 = 1419;
inline constexpr int32_t kCtlEditLayerWait3 = 1420;
inline constexpr int32_t kCtlEditLayerWait4 = 1421;
inline constexpr int32_t kCtlEditLayerWait1Label = 1422;
inline constexpr int32_t kCtlEditLayerWait1Unit = 1426;
inline constexpr int32_t kCtlEditLayerZUpLabel = 1430;
inline constexpr int32_t kCtlEditLayerZUp = 1431;
inline constexpr int32_t kCtlEditLayerZDownLabel = 1432;
inline constexpr int32_t kCtlEditLayerZDown = 1433;
inline constexpr int32_t kCtlEditLayerLaserPowerLabel = 1434;
inline constexpr int32_t kCtlEditLayerLaserPower = 1435;
inline constexpr int32_t kCtlEditLayerLaserPowerUnit = 1436;
inline constexpr int32_t kCtlEditLayerMinimalPowerLabel = 1437;
inline constexpr int32_t kCtlEditLayerMinimalPower = 1438;
inline constexpr int32_t kCtlEditLayerMinimalPowerUnit = 1439;
inline constexpr int32_t kCtlEditLayerLaserFrequencyLabel = 1440;
inline constexpr int32_t kCtlEditLayerLaserFrequency = 1441;
inline constexpr int32_t kCtlEditLayerLaserFrequencyUnit = 1442;

// The acceleration field's label and the speed unit of a router's command language.
inline constexpr uint32_t kStrSpindleRpm = 1075;
inline constexpr uint32_t kStrInchesPerMinute = 1077;
// Job files, undo and the job document (strings in id order).
inline constexpr uint32_t kStrDocStrings = 128;           // the document type's seven fields
inline constexpr uint32_t kStrAlreadyExists = 1026;       // " already exist.\nDo you want to ..."
inline constexpr uint32_t kStrFormatError = 1053;         // "Format error in file"
inline constexpr uint32_t kStrUndoLayerSelection = 1080;  // "Layer selection"
inline constexpr uint32_t kStrUndoCurveSelection = 1081;  // "Curve Selection"
inline constexpr uint32_t kStrUndoMoveCurvesToLayer = 1082;  // "Move curves to layer"
inline constexpr uint32_t kStrUndoMoveLayer = 1083;          // "Move Layer"
inline constexpr uint32_t kStrUndoCaption = 1084;            // "Undo: " (the record's name follows)
inline constexpr uint32_t kStrUndoKey = 1099;                // the Undo item's key, after a tab
inline constexpr uint32_t kStrUndoFileNotWritten = 1144;     // file, cause
inline constexpr uint32_t kStrUndoFileNotRead = 1145;        // file, cause
inline constexpr uint32_t kStrSelectAllCurves = 32835;       // the command's name (no menu item)
inline constexpr uint32_t kStrDeselectAllCurves = 32836;     // the command's name (no menu item)

// The main menu (resource 128) and its commands, pop-up by pop-up. The Edit menu is the
// second pop-up; its Undo item's text is the undo stack's caption.
inline constexpr uint32_t kMenuMain = 128;
inline constexpr int32_t kMenuMainEditPosition = 1;
// File
inline constexpr uint32_t kCmdFileNew = 57600;
inline constexpr uint32_t kCmdFileOpen = 57601;
inline constexpr uint32_t kCmdFileSave = 57603;
inline constexpr uint32_t kCmdFileSaveAs = 57604;
inline constexpr uint32_t kCmdProductionManager = 32776;
inline constexpr uint32_t kCmdBarcodeSearch = 189;
inline constexpr uint32_t kCmdMerge = 32802;
inline constexpr uint32_t kCmdImport = 32774;
inline constexpr uint32_t kCmdText = 32808;
inline constexpr uint32_t kCmdShape = 32810;
inline constexpr uint32_t kCmdStatistics = 32815;
inline constexpr uint32_t kCmdFilePrint = 57607;
inline constexpr uint32_t kCmdFilePrintPreview = 57609;
inline constexpr uint32_t kCmdFilePrintDirect = 57608;  // the toolbar's print, without dialog
inline constexpr uint32_t kCmdFilePrintSetup = 57606;
inline constexpr uint32_t kCmdRecentFile = 57616;
inline constexpr uint32_t kCmdAppExit = 57665;
// Edit
inline constexpr uint32_t kCmdEditUndo = 57643;
inline constexpr uint32_t kCmdEditLayer = 32779;
inline constexpr uint32_t kCmdAddLayer = 32780;
inline constexpr uint32_t kCmdAddRegmarkLayer = 32805;
inline constexpr uint32_t kCmdCopyLayer = 32816;
inline constexpr uint32_t kCmdCopyLayerWithCurves = 32819;
inline constexpr uint32_t kCmdRemoveLayer = 32781;
inline constexpr uint32_t kCmdSelectAllLayers = 32791;
inline constexpr uint32_t kCmdDeselectAllLayers = 32792;
inline constexpr uint32_t kCmdRemoveUnusedLayers = 32793;
inline constexpr uint32_t kCmdInvertCurveDirection = 32790;
inline constexpr uint32_t kCmdRemoveCurves = 32798;
inline constexpr uint32_t kCmdMirror = 32799;
inline constexpr uint32_t kCmdRotate = 32800;
inline constexpr uint32_t kCmdMove = 32813;
inline constexpr uint32_t kCmdEditPoints = 32834;
inline constexpr uint32_t kCmdEditJob = 32772;
inline constexpr uint32_t kCmdFitToData = 32825;
inline constexpr uint32_t kCmdEditTools = 32789;
// View
inline constexpr uint32_t kCmdViewToolbar = 59392;
inline constexpr uint32_t kCmdViewStatusBar = 59393;
inline constexpr uint32_t kCmdWindowSplit = 57653;
inline constexpr uint32_t kCmdRuler = 32794;
inline constexpr uint32_t kCmdCurveDirection = 32786;
inline constexpr uint32_t kCmdCurvePoints = 32803;
inline constexpr uint32_t kCmdZoomIn = 32777;
inline constexpr uint32_t kCmdZoomOut = 32778;
inline constexpr uint32_t kCmdZoom = 32788;
// Preparation
inline constexpr uint32_t kCmdOptimizeCurves = 32829;
inline constexpr uint32_t kCmdToolOffset = 32832;
inline constexpr uint32_t kCmdLeadInLeadOut = 32837;
inline constexpr uint32_t kCmdGlueLine = 32833;
inline constexpr uint32_t kCmdCheckRegmark = 32806;
// Options
inline constexpr uint32_t kCmdSystemOptions = 32795;
inline constexpr uint32_t kCmdProductionOptions = 32796;
inline constexpr uint32_t kCmdLocator = 32822;
inline constexpr uint32_t kCmdPlotterConnection = 32797;
inline constexpr uint32_t kCmdFileLocation = 32812;
inline constexpr uint32_t kCmdLanguage = 32811;
// Help
inline constexpr uint32_t kCmdAbout = 57664;
inline constexpr uint32_t kCmdHelpPages = 32807;
inline constexpr uint32_t kCmdWebPage = 32821;
// Keys without a menu item
inline constexpr uint32_t kCmdSelectAllCurves = 32835;
inline constexpr uint32_t kCmdDeselectAllCurves = 32836;
// The framework's next and previous pane (F6, Shift+F6).
inline constexpr uint32_t kCmdNextPane = 57680;
inline constexpr uint32_t kCmdPrevPane = 57681;
// The main window's keys, and its toolbar with the bitmap of its pictures.
inline constexpr uint32_t kAcceleratorsMain = 128;
inline constexpr uint32_t kToolBarMain = 128;
// The splash window's picture, with the web address printed in it.
inline constexpr uint32_t kBitmapSplash = 102;

// --- The program: start-up, main window, status bar, production-program commands ------------

// The status bar's panes 3, 2 and 1, each sized by the width of its string.
inline constexpr uint32_t kStrPaneMousePosition = 129;  // "(9999999999, 9999999999)"
inline constexpr uint32_t kStrPaneExtent = 130;         // "X=999999999.999,  Y=999999999.999"
inline constexpr uint32_t kStrPaneCurveCount = 131;     // "9999 Curves, 99999999 Points"
inline constexpr uint32_t kStrCurvesPoints = 1049;      // "%d Curves, %d Points"
inline constexpr uint32_t kStrDeleteSelectedCurves = 1050;
inline constexpr uint32_t kStrLayerListAll = 1051;  // the layer list's header buttons
inline constexpr uint32_t kStrLayerListNone = 1052;
inline constexpr uint32_t kStrHelpFile = 1063;     // "ManEng\Help.pdf", beside the program
inline constexpr uint32_t kStrNoPdfReader = 1079;  // Yes opens the reader's download page
inline constexpr uint32_t kStrNoStatisticsFound = 1190;
inline constexpr uint32_t kStrStatisticsCaption = 1191;  // "Statistics"
// Check Regmark without the camera: the production program's mark test would end silently.
inline constexpr uint32_t kStrNoCameraLocator = 1252;
// The framework's prompt line while no command is highlighted.
inline constexpr uint32_t kStrReady = 57345;

// "Language": the resource language from the next start on, a radio group in this order.
inline constexpr uint32_t kDlgLanguage = 169;
inline constexpr int32_t kCtlLanguageNeutral = 1600;
inline constexpr int32_t kCtlLanguageEnglish = 1601;
inline constexpr int32_t kCtlLanguageGerman = 1602;
inline constexpr int32_t kCtlLanguageSpanish = 1603;
inline constexpr int32_t kCtlLanguageFrench = 1604;

// "File location": the default working folders, each with its browse button, and when the
// defaults replace the current folders (a radio group in this order: leaving the dialog,
// starting Velto, each file access).
inline constexpr uint32_t kDlgFileLocation = 170;
inline constexpr int32_t kCtlFileLocationJobs = 1170;
inline constexpr int32_t kCtlFileLocationImport = 1171;
inline constexpr int32_t kCtlFileLocationTools = 1003;
inline constexpr int32_t kCtlFileLocationProdOptions = 1173;
inline constexpr int32_t kCtlFileLocationBrowseJobs = 1176;
inline constexpr int32_t kCtlFileLocationBrowseImport = 1177;
inline constexpr int32_t kCtlFileLocationBrowseTools = 1178;
inline constexpr int32_t kCtlFileLocationBrowseProdOptions = 1179;
inline constexpr int32_t kCtlFileLocationApplyOnLeaving = 1172;
inline constexpr int32_t kCtlFileLocationApplyOnStart = 1174;
inline constexpr int32_t kCtlFileLocationApplyEachAccess = 1175;
// The folder browser's titles of the four browse buttons.
inline constexpr uint32_t kStrBrowseJobFolder = 1192;     // "Store job files in:"
inline constexpr uint32_t kStrBrowseImportFolder = 1193;  // "Import files from:"
inline constexpr uint32_t kStrBrowseToolFolder = 1194;    // "Store tool files in:"
inline constexpr uint32_t kStrBrowseProdOptionFolder =
    1195;  // "Store production options files in:"

// --- Editing operations, layer commands and their dialogs -----------------------------------

// Messages of the layer commands (a layer name is always an argument, never the format).
inline constexpr uint32_t kStrLayerLacksTool = 1030;  // one layer without a valid tool
inline constexpr uint32_t kStrLayersLackTool = 1031;  // several such layers
inline constexpr uint32_t kStrCorrectBeforeProducing = 1032;
inline constexpr uint32_t kStrMultipleLayers = 1033;  // the multi-layer template's name
// The drawing view's context menus: on a point, on a segment, on an area.
inline constexpr uint32_t kStrMenuEditPoint = 1500;
inline constexpr uint32_t kStrMenuRemovePoint = 1501;
inline constexpr uint32_t kStrMenuSmooth = 1502;
inline constexpr uint32_t kStrMenuAddRegmark = 1503;
inline constexpr uint32_t kStrMenuUseAsStartpoint = 1504;
inline constexpr uint32_t kStrMenuAddLeadInOut = 1505;
inline constexpr uint32_t kStrMenuAddCorner = 1506;
inline constexpr uint32_t kStrMenuAddArc = 1507;
inline constexpr uint32_t kStrMenuAddBezier = 1508;
inline constexpr uint32_t kStrMenuOpenCurve = 1509;
inline constexpr uint32_t kStrMenuCloseCurve = 1510;
inline constexpr uint32_t kStrMenuAddLine = 1511;
inline constexpr uint32_t kStrMenuAddRectangle = 1512;
inline constexpr uint32_t kStrMenuAddCircle = 1513;
inline constexpr uint32_t kStrMenuAddEllipse = 1514;
inline constexpr uint32_t kStrMenuAddWeedingCircle = 1515;
inline constexpr uint32_t kStrMenuRemovePoints = 1516;  // count
// The layer list: the mark of a layer whose tool is missing, and the tooltips of the header's
// buttons and of a layer row (its name, its tool or none, its pen, its curves or none).
inline constexpr uint32_t kStrLayerToolMissing = 1461;
inline constexpr uint32_t kStrSelectAllLayersTip = 1462;
inline constexpr uint32_t kStrDeselectAllLayersTip = 1463;
inline constexpr uint32_t kStrLayerTip = 1464;        // name
inline constexpr uint32_t kStrLayerToolTip = 1465;    // tool name
inline constexpr uint32_t kStrLayerNoToolTip = 1466;  // -
inline constexpr uint32_t kStrLayerPenTip = 1467;     // pen
inline constexpr uint32_t kStrLayerEmptyTip = 1468;   // -
inline constexpr uint32_t kStrLayerCurvesTip = 1469;  // curves, points
inline constexpr uint32_t kStrRemoveLayer = 1034;     // name
inline constexpr uint32_t kStrRemoveLayers = 1035;    // count
inline constexpr uint32_t kStrRemoveAllLayers = 1037;
inline constexpr uint32_t kStrReallyRemoveLayersWithCurves = 1038;
inline constexpr uint32_t kStrFileNotFound = 1059;
inline constexpr uint32_t kStrRemoveEmptyLayers = 36865;

// "Edit Job": the work area as offset and size.
inline constexpr uint32_t kDlgEditJob = 134;
inline constexpr int32_t kCtlEditJobX = 1010;
inline constexpr int32_t kCtlEditJobY = 1011;
inline constexpr int32_t kCtlEditJobWidth = 1012;
inline constexpr int32_t kCtlEditJobHeight = 1013;
inline constexpr int32_t kCtlEditJobFitToData = 1042;

// "Edit Options": the system options.
inline constexpr uint32_t kDlgEditOptions = 135;
inline constexpr int32_t kCtlEditOptionsInch = 1011;  // radio group: Inch, mm.
inline constexpr int32_t kCtlEditOptionsMm = 1012;
inline constexpr int32_t kCtlEditOptionsConnect = 1013;
inline constexpr int32_t kCtlEditOptionsReject = 1014;
inline constexpr int32_t kCtlEditOptionsConnectThreshold = 1015;
inline constexpr int32_t kCtlEditOptionsRejectThreshold = 1016;
inline constexpr int32_t kCtlEditOptionsProductionTolerance = 1017;
inline constexpr int32_t kCtlEditOptionsScreenTolerance = 1018;
inline constexpr int32_t kCtlEditOptionsImportInch = 1019;  // radio group: Inch, mm.
inline constexpr int32_t kCtlEditOptionsImportMm = 1020;
inline constexpr int32_t kCtlEditOptionsSetDirection = 1037;
inline constexpr int32_t kCtlEditOptionsCounterClockwise = 1038;
inline constexpr int32_t kCtlEditOptionsClockwise = 1039;  // first of its group: index 0
inline constexpr int32_t kCtlEditOptionsInvertInside = 1040;
inline constexpr int32_t kCtlEditOptionsDisableUndo = 1285;

// "Mirror", "Rotate" and "Move".
inline constexpr uint32_t kDlgMirror = 152;
inline constexpr int32_t kCtlMirrorVertically = 1085;  // radio group: direction
inline constexpr int32_t kCtlMirrorHorizontally = 1086;
inline constexpr int32_t kCtlMirrorCenterSelected = 1087;  // radio group: centre
inline constexpr int32_t kCtlMirrorCenterAll = 1088;
inline constexpr int32_t kCtlMirrorCenterWorkArea = 1089;
inline constexpr uint32_t kDlgRotate = 153;
inline constexpr int32_t kCtlRotateCenterSelected = 1087;  // radio group: centre
inline constexpr int32_t kCtlRotateAngle = 1088;
inline constexpr int32_t kCtlRotateClockwise = 1089;  // radio group: direction
inline constexpr int32_t kCtlRotateCounterClockwise = 1090;
inline constexpr int32_t kCtlRotateCenterAll = 1091;
inline constexpr int32_t kCtlRotateCenterWorkArea = 1092;
inline constexpr uint32_t kDlgMove = 171;
inline constexpr int32_t kCtlMoveX = 1174;
inline constexpr int32_t kCtlMoveY = 1175;

// "Locator": mark location by pointer pen or camera, and the edge sensor.
inline constexpr uint32_t kDlgLocator = 183;
inline constexpr int32_t kCtlLocatorKind = 1124;
inline constexpr int32_t kCtlLocatorPen = 1228;
inline constexpr int32_t kCtlLocatorCalibDiameter = 1229;
inline constexpr int32_t kCtlLocatorUsePenDown = 1230;
inline constexpr int32_t kCtlLocatorUseSelectPen = 1231;
inline constexpr int32_t kCtlLocatorCheckDiameter = 1232;
inline constexpr int32_t kCtlLocatorZPosition = 1233;
inline constexpr int32_t kCtlLocatorEdgeX = 1234;
inline constexpr int32_t kCtlLocatorEdgeY = 1235;
inline constexpr int32_t kCtlLocatorUseZAxis = 1248;

// "Lead-in/Lead-out".
inline constexpr uint32_t kDlgLeadIn = 184;
inline constexpr int32_t kCtlLeadInCheck = 1231;
inline constexpr int32_t kCtlLeadOutCheck = 1232;
inline constexpr int32_t kCtlLeadInLeft = 1233;  // radio group: Left, Right
inline constexpr int32_t kCtlLeadInRight = 1234;
inline constexpr int32_t kCtlLeadInRadius = 1235;
inline constexpr int32_t kCtlLeadOutLeft = 1236;  // radio group: Left, Right
inline constexpr int32_t kCtlLeadOutRight = 1237;
inline constexpr int32_t kCtlLeadOutRadius = 1238;

// --- Preparation tools --------------------------------------------------------------------

inline constexpr uint32_t kStrOptimizeCurves = 1070;      // progress caption and dialog caption
inline constexpr uint32_t kStrToolCompensation = 1071;    // progress caption, proposed layer
inline constexpr uint32_t kStrGlueLine = 1072;            // progress caption, proposed layer
inline constexpr uint32_t kStrOpenCurvesNoGlue = 1076;    // "%d open curve(s) selected..." (count)
inline constexpr uint32_t kStrOpenCurvesSelected = 1078;  // "%d open curve(s) selected..." (count)
inline constexpr uint32_t kStrOptimizeCurvesStatus = 32829;  // the command's status text
inline constexpr uint32_t kStrGlueLineStatus = 32833;        // the command's status text

// "Tool Compensation": the contour's target layer, side and size.
inline constexpr uint32_t kDlgContour = 185;
inline constexpr int32_t kCtlContourLayer = 1125;
inline constexpr int32_t kCtlContourLeft = 1236;
inline constexpr int32_t kCtlContourSize = 1237;

// "Glue Line": the glue layer, the glue lines and the weeding frame.
inline constexpr uint32_t kDlgGlueLine = 187;
inline constexpr int32_t kCtlGlueLayer = 1125;
inline constexpr int32_t kCtlGlueLeft = 1236;
inline constexpr int32_t kCtlGlueSize = 1237;
inline constexpr int32_t kCtlGlueWeedingFrame = 1238;
inline constexpr int32_t kCtlGlueAngleGap = 1239;
inline constexpr int32_t kCtlGlueDependOnDirection = 1240;
inline constexpr int32_t kCtlGlueFrameDistance = 1241;
inline constexpr int32_t kCtlGlueTabSize = 1242;
inline constexpr int32_t kCtlGlueMinSize = 1243;
inline constexpr int32_t kCtlGlueTabDistance = 1244;
inline constexpr int32_t kCtlGluePartialFrame = 1245;
inline constexpr int32_t kCtlGlueSpikeWidth = 1246;
inline constexpr int32_t kCtlGlueFromAll = 1247;  // radio group: from all, from selected curves
inline constexpr int32_t kCtlGlueFromSelected = 1248;

// "Optimize Curves".
inline constexpr uint32_t kDlgOptimize = 186;
inline constexpr int32_t kCtlOptimizeTolerance = 1239;
inline constexpr int32_t kCtlOptimizeBreak = 1240;
inline constexpr int32_t kCtlOptimizeReplace = 1241;  // radio group: replace, new layer
inline constexpr int32_t kCtlOptimizeNewLayer = 1242;
inline constexpr int32_t kCtlOptimizeLength = 1243;
inline constexpr int32_t kCtlOptimizeName = 1244;
inline constexpr int32_t kCtlOptimizeSharp = 1245;
inline constexpr int32_t kCtlOptimizeRound = 1246;
inline constexpr int32_t kCtlOptimizeRadius = 1247;

// "Barcode Search": where the first code lies, where the job files are and what to do with
// each job found.
inline constexpr uint32_t kDlgBarcodeSearch = 190;
// Its messages, its folder browser's title and its template file filter.
inline constexpr uint32_t kStrBarcodeNoAIPath = 1490;
inline constexpr uint32_t kStrBarcodeErrorReading = 1491;
inline constexpr uint32_t kStrBarcodeErrorInterpreting = 1492;
inline constexpr uint32_t kStrBarcodeBrowseAIPath = 1493;
inline constexpr uint32_t kStrBarcodeTemplateFilter = 1494;
// A code that was read but names no job file in the tree: the code, the job's name part and
// the folder the file was looked for in.
inline constexpr uint32_t kStrBarcodeNoJobFile = 1495;
inline constexpr int32_t kCtlBarcodeAIPath = 1270;
inline constexpr int32_t kCtlBarcodeLoadJob = 1271;  // radio group: the four actions
inline constexpr int32_t kCtlBarcodeProduceJob = 1272;
inline constexpr int32_t kCtlBarcodeBrowseAIPath = 1273;
inline constexpr int32_t kCtlBarcodeBrowseTemplate = 1274;
inline constexpr int32_t kCtlBarcodeAutoSearch = 1275;
inline constexpr int32_t kCtlBarcodeFeedAndSearch = 1276;
inline constexpr int32_t kCtlBarcodeTemplateLoad = 1278;
inline constexpr int32_t kCtlBarcodeTemplateName = 1279;
inline constexpr int32_t kCtlBarcodeX = 1128;
inline constexpr int32_t kCtlBarcodeY = 1129;
inline constexpr int32_t kCtlBarcodeStepX = 1130;
inline constexpr int32_t kCtlBarcodeStepY = 1131;
inline constexpr int32_t kCtlBarcodeFeedLength = 1071;

// --- Production options -------------------------------------------------------------------

// "Production options".
inline constexpr uint32_t kDlgProdOptions = 146;
inline constexpr int32_t kCtlProdOptionsMeasure = 3;
inline constexpr int32_t kCtlProdOptionsCheck = 4;
inline constexpr int32_t kCtlProdOptionsTableY = 1024;
inline constexpr int32_t kCtlProdOptionsTableX = 1025;
inline constexpr int32_t kCtlProdOptionsCameraX = 1026;
inline constexpr int32_t kCtlProdOptionsCameraY = 1027;
inline constexpr int32_t kCtlProdOptionsSave = 1033;
inline constexpr int32_t kCtlProdOptionsLoad = 1035;
inline constexpr int32_t kCtlProdOptionsBeforeFirst = 1066;
inline constexpr int32_t kCtlProdOptionsBeforeTables = 1067;
inline constexpr int32_t kCtlProdOptionsAfterLast = 1068;
inline constexpr int32_t kCtlProdOptionsAfterTables = 1069;
// The command-menu buttons beside the four texts.
inline constexpr int32_t kCtlProdOptionsMenuBeforeFirst = 1075;
inline constexpr int32_t kCtlProdOptionsMenuBeforeTables = 1076;
inline constexpr int32_t kCtlProdOptionsMenuAfterLast = 1077;
inline constexpr int32_t kCtlProdOptionsMenuAfterTables = 1078;
inline constexpr int32_t kCtlProdOptionsFeedAfterTable = 1118;
inline constexpr int32_t kCtlProdOptionsPlotter = 1119;
inline constexpr int32_t kCtlProdOptionsArea2Radius = 1264;
inline constexpr int32_t kCtlProdOptionsArea35Radius = 1265;
inline constexpr int32_t kCtlProdOptionsArea5Radius = 1266;
inline constexpr int32_t kCtlProdOptionsExtendedEnable = 1267;
inline constexpr int32_t kCtlProdOptionsRegmarkDiameter = 1286;
inline constexpr uint32_t kStrProdOptionsSaveError = 1410;

// --- Production manager and long jobs --------------------------------------------------------

// "Production Manager".
inline constexpr uint32_t kDlgProd = 138;
inline constexpr int32_t kCtlProdOptions = 3;      // "&Options"
inline constexpr int32_t kCtlProdMoveCounter = 4;  // "&Move Counter"
inline constexpr int32_t kCtlProdOffsetX = 1018;   // length combo boxes with their histories
inline constexpr int32_t kCtlProdOffsetY = 1019;
inline constexpr int32_t kCtlProdSizeScale = 1020;  // radio group: scale, width, height
inline constexpr int32_t kCtlProdSizeHeight = 1021;
inline constexpr int32_t kCtlProdSizeWidth = 1022;
inline constexpr int32_t kCtlProdScale = 1023;
inline constexpr int32_t kCtlProdHeight = 1024;
inline constexpr int32_t kCtlProdWidth = 1025;
inline constexpr int32_t kCtlProdUseWorkArea = 1041;
inline constexpr int32_t kCtlProdTotalCopies = 1061;
inline constexpr int32_t kCtlProdStepsX = 1062;
inline constexpr int32_t kCtlProdStepsY = 1063;
inline constexpr int32_t kCtlProdStepX = 1064;
inline constexpr int32_t kCtlProdStepY = 1065;
inline constexpr int32_t kCtlProdParkX = 1068;
inline constexpr int32_t kCtlProdParkY = 1069;
inline constexpr int32_t kCtlProdXBeforeY = 1070;
inline constexpr int32_t kCtlProdFeedLength = 1071;
inline constexpr int32_t kCtlProdFurthestFirst = 1072;
inline constexpr int32_t kCtlProdTrackDeviation = 1073;
inline constexpr int32_t kCtlProdCalculate = 1083;
inline constexpr int32_t kCtlProdUpdateOffset = 1092;
inline constexpr int32_t kCtlProdStepSize = 1100;  // radio group: step size, distance
inline constexpr int32_t kCtlProdStepDistance = 1101;
inline constexpr int32_t kCtlProdSelectedLayers = 1114;
inline constexpr int32_t kCtlProdManualRegistration = 1173;
inline constexpr int32_t kCtlProdSheetMode = 1196;
// The knife name and counter of each pen.
inline constexpr int32_t kCtlProdKnifePen1 = 1218;
inline constexpr int32_t kCtlProdCounterPen1 = 1219;
inline constexpr int32_t kCtlProdKnifePen2 = 1220;
inline constexpr int32_t kCtlProdCounterPen2 = 1221;
inline constexpr int32_t kCtlProdKnifePen3 = 1222;
inline constexpr int32_t kCtlProdCounterPen3 = 1223;
inline constexpr int32_t kCtlProdKnifePen4 = 1224;
inline constexpr int32_t kCtlProdCounterPen4 = 1225;
inline constexpr int32_t kCtlProdKnifeWarning = 1226;    // icon: a knife reached its limit
inline constexpr int32_t kCtlProdProductionMode = 1227;  // the recent production option files
inline constexpr int32_t kCtlProdRegistration = 1228;    // drop-down list of the modes

// "Long Job".
inline constexpr uint32_t kDlgLongJob = 154;
inline constexpr int32_t kCtlLongJobOverlap = 1090;
inline constexpr int32_t kCtlLongJobPreview = 1091;  // owner-drawn

// The registration modes as the list names them.
inline constexpr uint32_t kStrRegistrationPlacement = 1411;
inline constexpr uint32_t kStrRegistrationLinearCompensation = 1412;
inline constexpr uint32_t kStrRegistrationRegisterLayer = 1413;
inline constexpr uint32_t kStrRegistrationRegisterCurve = 1414;
inline constexpr uint32_t kStrRegistrationFullCompensation = 1415;
inline constexpr uint32_t kStrRegistrationEdgeTorlek = 1416;
inline constexpr uint32_t kStrRegistrationEdgeCamera = 1417;
// The job does not fit the table: OK goes on, Cancel stops.
inline constexpr uint32_t kStrOutsideBothDirections = 1418;
inline constexpr uint32_t kStrOutsideXDirection = 1419;
inline constexpr uint32_t kStrOutsideYDirection = 1420;
// A long job's overlap does not leave a section to feed (the table's length).
inline constexpr uint32_t kStrOverlapOutOfRange = 1421;
// The production program could not be started (its path).
inline constexpr uint32_t kStrProductionNotStarted = 1422;
// The Locator dialog's locator kind: the camera, or the pointer the operator centres.
inline constexpr uint32_t kStrLocatorCamera = 1478;
inline constexpr uint32_t kStrLocatorManual = 1479;
// The system ended an earlier run with unsaved changes, kept in these files (one a line).
inline constexpr uint32_t kStrChangesRecovered = 1423;
// A job the production run refuses: placed beyond the reach of a job (the reach), or more
// copies than the table and the sheets of a job hold (copies, columns, rows, sheets).
inline constexpr uint32_t kStrJobBeyondReach = 1424;
inline constexpr uint32_t kStrCopiesBeyondTable = 1425;
// The file filters of the job documents' and the production option files' dialogs.
inline constexpr uint32_t kStrJobFilesFilter = 1426;
inline constexpr uint32_t kStrProdOptionsFilter = 1427;

// The entries of a command menu (HpglMenu.txt): one command id per entry, from the first.
inline constexpr int32_t kCmdCommandMenuFirst = 0x7000;
inline constexpr int32_t kCmdCommandMenuLast = 0x70FF;

// --- Tool editor ("Edit Tools") ------------------------------------------------------------

inline constexpr uint32_t kDlgEditTools = 139;
// The picture of the command-menu buttons beside the four texts.
inline constexpr int32_t kBitmapCommandMenu = 145;
inline constexpr int32_t kCtlEditToolsTool = 1000;
inline constexpr int32_t kCtlEditToolsBeforeLayer = 1027;
inline constexpr int32_t kCtlEditToolsAfterLayer = 1028;
inline constexpr int32_t kCtlEditToolsBeforeCurve = 1029;
inline constexpr int32_t kCtlEditToolsAfterCurve = 1030;
inline constexpr int32_t kCtlEditToolsAdd = 1032;
inline constexpr int32_t kCtlEditToolsSave = 1033;
inline constexpr int32_t kCtlEditToolsRemove = 1034;
inline constexpr int32_t kCtlEditToolsLoad = 1035;
inline constexpr int32_t kCtlEditToolsUseSP = 1046;
inline constexpr int32_t kCtlEditToolsUseVS = 1047;
inline constexpr int32_t kCtlEditToolsUseAS = 1048;
inline constexpr int32_t kCtlEditToolsUsePW = 1049;
inline constexpr int32_t kCtlEditToolsUseLL = 1050;
inline constexpr int32_t kCtlEditToolsVS = 1051;
inline constexpr int32_t kCtlEditToolsAS = 1052;
inline constexpr int32_t kCtlEditToolsPW1 = 1053;  // the four waiting times: 1053 to 1056
inline constexpr int32_t kCtlEditToolsUseFS = 1057;
inline constexpr int32_t kCtlEditToolsFS = 1058;
inline constexpr int32_t kCtlEditToolsSP = 1059;
inline constexpr int32_t kCtlEditToolsUseZP = 1060;
inline constexpr int32_t kCtlEditToolsZUp = 1061;
inline constexpr int32_t kCtlEditToolsZDown = 1062;
inline constexpr int32_t kCtlEditToolsLL = 1063;
inline constexpr int32_t kCtlEditToolsUseML = 1064;
inline constexpr int32_t kCtlEditToolsML = 1065;
inline constexpr int32_t kCtlEditToolsUseLF = 1066;
inline constexpr int32_t kCtlEditToolsLF = 1067;
inline constexpr int32_t kCtlEditToolsUseVS2 = 1071;
inline constexpr int32_t kCtlEditToolsUseAS2 = 1072;
inline constexpr int32_t kCtlEditToolsVS2 = 1073;
inline constexpr int32_t kCtlEditToolsAS2 = 1074;
inline constexpr int32_t kCtlEditToolsMenuAfterLayer = 1077;
inline constexpr int32_t kCtlEditToolsMenuBeforeLayer = 1079;
inline constexpr int32_t kCtlEditToolsMenuBeforeCurve = 1080;
inline constexpr int32_t kCtlEditToolsMenuAfterCurve = 1081;
// The heading of the second speed and acceleration ("Pen up:", "Z-Axis" for a router).
inline constexpr int32_t kCtlEditToolsPenUpLabel = 1249;
inline constexpr uint32_t kStrNotAToolFile = 1041;
inline constexpr uint32_t kStrToolExists = 1042;  // "Tool "%s" already exist..." (name)
// A router's labels of the velocity check and the second-speed heading.
inline constexpr uint32_t kStrVelocity = 1073;
inline constexpr uint32_t kStrZAxis = 1074;

// --- Registration-mark layer ("Add Regmark Layer") ------------------------------------------

inline constexpr uint32_t kDlgAddRegmarkLayer = 160;
inline constexpr int32_t kCtlAddRegmarkLayerName = 1000;
inline constexpr int32_t kCtlAddRegmarkLayerColor = 1009;  // shows kIconColor
inline constexpr int32_t kCtlAddRegmarkLayerAbsolute = 1102;
inline constexpr int32_t kCtlAddRegmarkLayerFromWorkArea = 1103;
inline constexpr int32_t kCtlAddRegmarkLayerFromEnclosing = 1104;
// X and Y of the corners top left, top right, bottom left, bottom right: 1105 to 1112.
inline constexpr int32_t kCtlAddRegmarkLayerTopLeftX = 1105;
// The Add boxes in the same order: 1113 to 1116.
inline constexpr int32_t kCtlAddRegmarkLayerTopLeftAdd = 1113;
inline constexpr int32_t kCtlAddRegmarkLayerSize = 1117;

// --- Shapes ("Insert Shape", English in every language) -------------------------------------

inline constexpr uint32_t kDlgShape = 166;
inline constexpr int32_t kCtlShapeHeight = 1024;
inline constexpr int32_t kCtlShapeWidth = 1025;
inline constexpr int32_t kCtlShapeLayer = 1125;
inline constexpr int32_t kCtlShapeX = 1128;
inline constexpr int32_t kCtlShapeY = 1129;
inline constexpr int32_t kCtlShapeCircle = 1164;
inline constexpr int32_t kCtlShapeRectangle = 1165;
inline constexpr int32_t kCtlShapeTriangle = 1166;
inline constexpr int32_t kIconShapeCircle = 167;
inline constexpr int32_t kIconShapeRectangle = 168;
inline constexpr int32_t kIconShapeTriangle = 169;

// --- One curve point ("Point") and one registration mark ("Add Regmark") --------------------

inline constexpr uint32_t kDlgEditPoint = 163;
inline constexpr int32_t kCtlEditPointX = 1122;
inline constexpr int32_t kCtlEditPointY = 1123;
inline constexpr int32_t kCtlEditPointType = 1124;
inline constexpr uint32_t kDlgAddRegmark = 164;
inline constexpr int32_t kCtlAddRegmarkSize = 1022;
inline constexpr int32_t kCtlAddRegmarkX = 1122;
inline constexpr int32_t kCtlAddRegmarkY = 1123;
inline constexpr int32_t kCtlAddRegmarkLayer = 1125;

// --- Command scripts -------------------------------------------------------------------------

inline constexpr uint32_t kStrScriptReadError = 1196;  // "Error reading scriptfile %s" (path)
inline constexpr uint32_t kStrScriptLineError = 1197;  // line number, path

// Why a script line failed: shown after the line's number and the script's path.
inline constexpr uint32_t kStrScriptLineReason = 1700;   // line number, path, what was wrong
inline constexpr uint32_t kStrScriptNotACommand = 1701;  // the word
inline constexpr uint32_t kStrScriptNotANumber = 1702;   // the item
inline constexpr uint32_t kStrScriptWrongHeader = 1703;  // the header
inline constexpr uint32_t kStrScriptBeyondCoordinates = 1704;
inline constexpr uint32_t kStrScriptBeyondReach = 1705;      // the reach as a length
inline constexpr uint32_t kStrScriptGridBeyondTable = 1706;  // the sheets of a job
inline constexpr uint32_t kStrScriptScaleUnusable = 1707;
inline constexpr uint32_t kStrScriptNoOpenCurve = 1708;
inline constexpr uint32_t kStrScriptNoExtent = 1709;
inline constexpr uint32_t kStrScriptNothingProduced = 1710;
inline constexpr uint32_t kStrScriptNothingToProduce = 1711;
inline constexpr uint32_t kStrScriptNameTooLong = 1712;  // the longest name
inline constexpr uint32_t kStrScriptFontFailed = 1713;
inline constexpr uint32_t kStrScriptCommandLimit = 1714;  // the limit
inline constexpr uint32_t kStrScriptNoLayerList = 1715;
// Mirror, Rotate and Move refused: the result would leave the coordinate range.
inline constexpr uint32_t kStrTransformBeyondRange = 1716;
// What each command with arguments needs (its usage), in the order of the command table.
inline constexpr uint32_t kStrScriptUsageMergeOffset = 1720;
inline constexpr uint32_t kStrScriptUsageRegMark = 1721;
inline constexpr uint32_t kStrScriptUsageTextFont = 1722;
inline constexpr uint32_t kStrScriptUsageTextPos = 1723;
inline constexpr uint32_t kStrScriptUsageShape = 1724;
inline constexpr uint32_t kStrScriptUsageMoveTo = 1725;
inline constexpr uint32_t kStrScriptUsageLineTo = 1726;
inline constexpr uint32_t kStrScriptUsageMove = 1727;
inline constexpr uint32_t kStrScriptUsageRotate = 1728;
inline constexpr uint32_t kStrScriptUsageStep = 1729;
inline constexpr uint32_t kStrScriptUsageStepSize = 1730;
inline constexpr uint32_t kStrScriptUsageStepDist = 1731;
inline constexpr uint32_t kStrScriptUsageScale = 1732;
inline constexpr uint32_t kStrScriptUsageWidth = 1733;
inline constexpr uint32_t kStrScriptUsageHeight = 1734;
inline constexpr uint32_t kStrScriptUsageOffset = 1735;
inline constexpr uint32_t kStrScriptUsageGlue = 1736;
inline constexpr uint32_t kStrScriptUsageFeed = 1737;

// --- HPGL import ---------------------------------------------------------------------------

// The dialog that assigns a tool and a colour to each of the pens 1 to 4 (pen n:
// its list kCtlHpglImportTool1 + n − 1, its colour button kCtlHpglImportColor1 + n − 1), and
// the reader's messages (the mnemonic for "%s", the file offset for "%d").
inline constexpr uint32_t kDlgHpglImport = 191;
inline constexpr int32_t kCtlHpglImportTool1 = 1280;
inline constexpr int32_t kCtlHpglImportTool2 = 1281;
inline constexpr int32_t kCtlHpglImportTool3 = 1282;
inline constexpr int32_t kCtlHpglImportTool4 = 1283;
inline constexpr int32_t kCtlHpglImportColor1 = 1284;
inline constexpr int32_t kCtlHpglImportColor2 = 1285;
inline constexpr int32_t kCtlHpglImportColor3 = 1286;
inline constexpr int32_t kCtlHpglImportColor4 = 1287;
inline constexpr uint32_t kStrHpglUnknownCommand = 1170;
inline constexpr uint32_t kStrHpglErrorInterpreting = 1171;
// Said on standard error when the pen dialog had nobody to answer it (the path).
inline constexpr uint32_t kStrHpglPensNeedDisplay = 1172;

// The import file dialog's filter names, in kind order, and the one of all supported formats.
inline constexpr uint32_t kStrFilterDxf = 1470;
inline constexpr uint32_t kStrFilterIllustrator = 1471;
inline constexpr uint32_t kStrFilterPostScript = 1472;
inline constexpr uint32_t kStrFilterGdc = 1473;
inline constexpr uint32_t kStrFilterBitmap = 1474;
inline constexpr uint32_t kStrFilterPhotoshop = 1475;
inline constexpr uint32_t kStrFilterHpgl = 1476;
inline constexpr uint32_t kStrFilterAllSupported = 1477;

// --- Text to curves ("Text") -----------------------------------------------------------------

inline constexpr uint32_t kDlgText = 165;
inline constexpr int32_t kCtlTextLayer = 1200;
inline constexpr int32_t kCtlTextPosX = 1201;
inline constexpr int32_t kCtlTextPosY = 1202;
inline constexpr int32_t kCtlTextHeight = 1203;
inline constexpr int32_t kCtlTextWeight = 1204;  // the nine weights, the same in every language
inline constexpr int32_t kCtlTextItalic = 1205;
inline constexpr int32_t kCtlTextSequence = 1206;  // "Text &Sequence"
inline constexpr int32_t kCtlTextFontList = 1207;
inline constexpr int32_t kCtlTextText = 1208;
// The sequence fields and their labels, shown instead of the text while sequence is on.
inline constexpr int32_t kCtlTextPrefix = 1209;
inline constexpr int32_t kCtlTextValue = 1210;
inline constexpr int32_t kCtlTextPostfix = 1211;
inline constexpr int32_t kCtlTextCountX = 1212;
inline constexpr int32_t kCtlTextCountY = 1213;
inline constexpr int32_t kCtlTextStepX = 1214;
inline constexpr int32_t kCtlTextStepY = 1215;
inline constexpr int32_t kCtlTextPrefixLabel = 1216;
inline constexpr int32_t kCtlTextValueLabel = 1217;
inline constexpr int32_t kCtlTextPostfixLabel = 1218;
inline constexpr int32_t kCtlTextCountLabel = 1219;
inline constexpr int32_t kCtlTextStepLabel = 1220;
inline constexpr uint32_t kStrErrorCreatingFont = 1056;

}  // namespace editor_ids
