<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ExportDocumentDialog</name>
    <message>
        <source>ExportDocumentDialog</source>
        <translation>Export document</translation>
    </message>
    <message>
        <source>ExportDocumentQcZErtiIMt</source>
        <translation>Export document</translation>
    </message>
    <message>
        <source>Report FormatName</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>TheFileName</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>LocationSLYKJQ8Q</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>CElLgftGZHfZCkKcPt</source>
        <translation>ODF text document (%1)</translation>
    </message>
    <message>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>AHbBcAzq</source>
        <translation> document (%1)</translation>
    </message>
    <message>
        <source>Thermo-imaging reporName</source>
        <translation>Thermal imaging report</translation>
    </message>
    <message>
        <source>Instruct PathsName</source>
        <translation>Choose a folder</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>UndoMerge</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ChooseThePathrvTIdySvPfnjVtV</source>
        <translation>Choose a folder</translation>
    </message>
    <message>
        <source>PDF Only Support 256Msg</source>
        <translation>A PDF document can hold at most 256 content pages.</translation>
    </message>
    <message>
        <source>CannotBeEmpty</source>
        <translation>This field cannot be empty</translation>
    </message>
    <message>
        <source>KUIRSmftAqGiqiBO</source>
        <translation>The folder does not exist and cannot be created.</translation>
    </message>
    <message>
        <source>DirectoryWritesWithovNBIbbtM</source>
        <translation>The folder cannot be written.</translation>
    </message>
    <message>
        <source>InsufficientDiskSpacevbnDqtcm</source>
        <translation>There is not enough free disk space.</translation>
    </message>
    <message>
        <source>Caution</source>
        <translation>Caution</translation>
    </message>
    <message>
        <source>TheFileAlreadyExistselsWvfIh</source>
        <translation>The file already exists. Replace it?</translation>
    </message>
    <message>
        <source>TheFileIsOpenedPleaseCloseItAndTryAgain</source>
        <translation>The file is open in another program. Close it and try again.</translation>
    </message>
</context>
<context>
    <name>ExportReportWidget</name>
    <message>
        <source>TheTemplateWillBecomcKOCZYhA</source>
        <translation>Change the page&apos;s template?</translation>
    </message>
    <message>
        <source>AfterSwitchingTheCurpGjXIZcA</source>
        <translation>The cells of the current page are replaced by those of the template. The page keeps its main picture.</translation>
    </message>
    <message>
        <source>PictureAnalysisACvRnfqDWg</source>
        <translation>Analysing pictures</translation>
    </message>
    <message>
        <source>InvalidFormatKVIDANEx</source>
        <translation>Invalid format</translation>
    </message>
    <message>
        <source>FileFormatNotSupported</source>
        <translation>This file format is not supported.</translation>
    </message>
    <message>
        <source>GenerateTheDocumentBtpqqgKTQw</source>
        <translation>Generating the document</translation>
    </message>
    <message>
        <source>PagegenerationMsg</source>
        <translation>Making the report ...</translation>
    </message>
    <message>
        <source>RenewingMsg</source>
        <translation>Updating the summary ...</translation>
    </message>
    <message>
        <source>TemplateCannotBeReadMsg</source>
        <translation>The template %1 could not be read: its pages were made from the default template instead.</translation>
    </message>
    <message>
        <source>TheSelectedReportTemPSuqfIUM</source>
        <translation>A template of the chosen set no longer exists. Please choose the templates again.</translation>
    </message>
    <message>
        <source>TisintheprocessoMsg</source>
        <translation>Batch processing: making the pages ...</translation>
    </message>
    <message>
        <source>TheTemplateHasBeenchMsg</source>
        <translation>New pages now use the template: </translation>
    </message>
    <message>
        <source>SwitchingTheReportTergRgSXDK</source>
        <translation>Every page of the report is made again from the new templates, and changes made to the pages are lost. Continue?</translation>
    </message>
    <message>
        <source>ThereIsNoHeatcOvjWepmcj</source>
        <translation>No thermal picture</translation>
    </message>
    <message>
        <source>ExportCancelledMsg</source>
        <translation>The export was cancelled. No file was written.</translation>
    </message>
    <message>
        <source>TemplateFiles</source>
        <translation>Template files</translation>
    </message>
    <message>
        <source>SelfTemplateName</source>
        <translation>My template</translation>
    </message>
    <message>
        <source>ExportFailure</source>
        <translation>Only a content page can be exported as a template.</translation>
    </message>
    <message>
        <source>InsufficientDiskSpacevbnDqtcm</source>
        <translation>There is not enough free disk space.</translation>
    </message>
    <message>
        <source>Failed to write tempMsg</source>
        <translation>The template file could not be written.</translation>
    </message>
    <message>
        <source>TemplateSavedSuccessfully</source>
        <translation>The template was saved.</translation>
    </message>
    <message>
        <source>TemplateSaveFailedMsg</source>
        <translation>The template could not be saved.</translation>
    </message>
    <message>
        <source>TemplateUnreadableMsg</source>
        <translation>The template cannot be read; choose another one.</translation>
    </message>
    <message>
        <source>ExportingFailed</source>
        <translation>Export failed</translation>
    </message>
    <message>
        <source>Succeeded</source>
        <translation>Succeeded</translation>
    </message>
    <message>
        <source>ExportSuccessful</source>
        <translation>The document was exported.</translation>
    </message>
    <message>
        <source>OpenFolder</source>
        <translation>Open folder</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>VMuwaWiwaddPQmaWH</source>
        <translation>A page can hold only one temperature-difference table</translation>
    </message>
    <message>
        <source>ReachColsNumUpperMsg</source>
        <translation>A table holds at most 10 columns.</translation>
    </message>
    <message>
        <source>ReachRowsNumUpperMsg</source>
        <translation>A table holds at most 20 rows.</translation>
    </message>
    <message>
        <source>AreYouSureYouWantToDCGmTBKTB</source>
        <translation>Delete the selected pages?</translation>
    </message>
    <message>
        <source>TheMaximumContentMsg</source>
        <translation>A report holds at most %1 content pages: %2 groups are added, %3 are left out.</translation>
    </message>
    <message>
        <source>ContentPageLimitIsPlxYiUWCST</source>
        <translation>A report holds at most %1 content pages.</translation>
    </message>
    <message>
        <source>TheNumberOfPagesReacdKgLnecV</source>
        <translation>The number of pages has reached its limit</translation>
    </message>
    <message>
        <source>BlankPagesName</source>
        <translation>Blank page</translation>
    </message>
    <message>
        <source>ClickUpperRightExporMsg</source>
        <translation>Click Export at the upper right to write every group of the basket into one document.</translation>
    </message>
    <message>
        <source>New</source>
        <translation>New</translation>
    </message>
    <message>
        <source>TemplateGenerateRepoButton</source>
        <translation>Generate a report from templates</translation>
    </message>
    <message>
        <source>Bay-processing conduButton</source>
        <translation>Batch processing &amp;&amp; export</translation>
    </message>
    <message>
        <source>New blank templateButton</source>
        <translation>New blank template</translation>
    </message>
    <message>
        <source>TextUnitdwNzrAODcb</source>
        <translation>Text unit</translation>
    </message>
    <message>
        <source>IFusrmZRAisBpyOlp</source>
        <translation>Custom table</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>HeatImagingButton</source>
        <translation>Thermal image</translation>
    </message>
    <message>
        <source>VisibleLight</source>
        <translation>Visible light</translation>
    </message>
    <message>
        <source>TheLogoDdNvwqItqY</source>
        <translation>Logo</translation>
    </message>
    <message>
        <source>The pre-set cellName</source>
        <translation>Preset cells</translation>
    </message>
    <message>
        <source>InformationUnitFhtPLroZLI</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Picture information Button</source>
        <translation>Picture information</translation>
    </message>
    <message>
        <source>InstrumentInformatioSOxTxMai</source>
        <translation>Instrument information</translation>
    </message>
    <message>
        <source>EquipmentInformationxxQdFXbB</source>
        <translation>Equipment information</translation>
    </message>
    <message>
        <source>TheTextRemarksMRIZhdaCec</source>
        <translation>Text remarks</translation>
    </message>
    <message>
        <source>ThermometricUnitButton</source>
        <translation>Temperature measurement</translation>
    </message>
    <message>
        <source>TemperatureMeasuremeoeNxENYR</source>
        <translation>Temperature measurement results</translation>
    </message>
    <message>
        <source>GlobalTemperatureMeaqtUaepwX</source>
        <translation>Global temperature measurement</translation>
    </message>
    <message>
        <source>ExpertTemperatureMeauLYJtgMv</source>
        <translation>Expert temperature measurement</translation>
    </message>
    <message>
        <source>TemperatureDifferencQANHjNH</source>
        <translation>Temperature difference</translation>
    </message>
    <message>
        <source>TheGraphUnitxUcbrtXSe</source>
        <translation>Charts</translation>
    </message>
    <message>
        <source>GrayHistogramPaRPwLlfzV</source>
        <translation>Grey-level histogram</translation>
    </message>
    <message>
        <source>TemperatureCurvetpRaHRmPvmtt</source>
        <translation>Temperature curve</translation>
    </message>
    <message>
        <source>Figuring the frownsName</source>
        <translation>Header</translation>
    </message>
    <message>
        <source>Probably attributeName</source>
        <translation>Document properties</translation>
    </message>
    <message>
        <source>PageCountName</source>
        <translation>Pages: %1</translation>
    </message>
    <message>
        <source>PackUpH3S1B9OO</source>
        <translation>Fold up</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>ANewPage</source>
        <translation>New page</translation>
    </message>
    <message>
        <source>BlankPagesIqgddfjjxK</source>
        <translation>Blank page</translation>
    </message>
    <message>
        <source>ContentPageCCPCRbKUtr</source>
        <translation>Content page</translation>
    </message>
    <message>
        <source>DeleteThePageokyTZzoiBS</source>
        <translation>Delete the page</translation>
    </message>
    <message>
        <source>ModifyReportTemplatejDMHlrPH</source>
        <translation>Change the report template</translation>
    </message>
    <message>
        <source>SetToMasteraJqzDMQoNx</source>
        <translation>Set as main picture</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Only pasting contentButton</source>
        <translation>Paste content only</translation>
    </message>
    <message>
        <source>Deletion of the repoButton</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>LeftinsertcolumnsButton</source>
        <translation>Insert column left</translation>
    </message>
    <message>
        <source>RightinsertcolumnsButton</source>
        <translation>Insert column right</translation>
    </message>
    <message>
        <source>UpInsertRowButton</source>
        <translation>Insert row above</translation>
    </message>
    <message>
        <source>DownInsertRowButton</source>
        <translation>Insert row below</translation>
    </message>
    <message>
        <source>RemovecolumnsButton</source>
        <translation>Delete column</translation>
    </message>
    <message>
        <source>DeleteRowButton</source>
        <translation>Delete row</translation>
    </message>
    <message>
        <source>TheCoverPagekICbwtNWrg</source>
        <translation>Cover page</translation>
    </message>
    <message>
        <source>SummaryPageYqpmBgbduR</source>
        <translation>Summary page</translation>
    </message>
    <message>
        <source>TheAppendixOnPageClDleEvaGt</source>
        <translation>Appendix page</translation>
    </message>
    <message>
        <source>UpdatePageContentButton</source>
        <translation>Update the page content</translation>
    </message>
    <message>
        <source>ReplaceTheTemplateSaRgKRqzxR</source>
        <translation>Replace the template</translation>
    </message>
    <message>
        <source>SaveAsATemplateVJKEhjUUWj</source>
        <translation>Save as template</translation>
    </message>
    <message>
        <source>ExportTemplate</source>
        <translation>Export template</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Caution</source>
        <translation>Caution</translation>
    </message>
    <message>
        <source>UnsavedDataWillBeLosvfxLfsck</source>
        <translation>The pages of the report have not been exported and will be lost. Go on?</translation>
    </message>
    <message>
        <source>AreYouSureIt&apos;sEmptyMsg</source>
        <translation>Clear the report?</translation>
    </message>
    <message>
        <source>DeletedPageDataCannoTkfVBGlJ</source>
        <translation>Deleted pages cannot be restored.</translation>
    </message>
</context>
<context>
    <name>Tarvik::ReportEditView</name>
    <message>
        <source>NoContentAtAllMsg</source>
        <translation>There is no report yet.</translation>
    </message>
    <message>
        <source>PleaseCreateNewreporMsg</source>
        <translation>Create a new report with New in the tool bar.</translation>
    </message>
</context>
<context>
    <name>Tarvik::ToolBarWidget</name>
    <message>
        <source>LeavethereportButton</source>
        <translation>Export report</translation>
    </message>
</context>
<context>
    <name>ToolBarWidget</name>
    <message>
        <source>ToolBarWidget</source>
        <translation>Tool bar</translation>
    </message>
</context>
<context>
    <name>Tarvik::EntryView</name>
    <message>
        <source>AddTheMaterialToBeAnName</source>
        <translation>Add the materials to report on to the basket, then import them all.</translation>
    </message>
    <message>
        <source>AButtonAddedButton</source>
        <translation>Import all</translation>
    </message>
    <message>
        <source>ImportMaterialBasketName</source>
        <translation>Or drag groups from the material basket here.</translation>
    </message>
    <message>
        <source>NoPageAuFSwezyod</source>
        <translation>There is no page yet. Add one with the button below.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>PictureAnalysisACvRnfqDWg</source>
        <translation>Analysing pictures</translation>
    </message>
    <message>
        <source>PleaseselectName</source>
        <translation>Please select</translation>
    </message>
    <message>
        <source>fullphaseName</source>
        <translation>All phases</translation>
    </message>
    <message>
        <source>PhaseAName</source>
        <translation>Phase A</translation>
    </message>
    <message>
        <source>PhaseBName</source>
        <translation>Phase B</translation>
    </message>
    <message>
        <source>PhaseCName</source>
        <translation>Phase C</translation>
    </message>
    <message>
        <source>DatabaseInitializatiIvidwNUv</source>
        <translation>The material library database could not be opened. CalidrexAnalyzer will close.</translation>
    </message>
    <message>
        <source>TheLibraryDatabaseIsReadOnlyMsg</source>
        <translation>The material library database %1 can only be read (a read-only file, folder or drive). CalidrexAnalyzer saves every change in it and will close.</translation>
    </message>
    <message>
        <source>TheLibraryDatabaseIsDamaged%1Found%2Msg</source>
        <translation>The material library database %1 is damaged: %2. CalidrexAnalyzer has left the file as it is and will close. Put back a copy of it from a backup, or move it away to start with an empty library.</translation>
    </message>
    <message>
        <source>TheLibraryDatabaseCannotBeOpened%1Why%2Msg</source>
        <translation>The material library database %1 could not be opened: %2. CalidrexAnalyzer will close.</translation>
    </message>
    <message>
        <source>TheDatabaseUpgradeFaMmYarheG</source>
        <translation>The material library database could not be upgraded. The details are in the log.</translation>
    </message>
    <message>
        <source>xYyCxaTr</source>
        <translation>K</translation>
    </message>
    <message>
        <source>DegreeF</source>
        <translation>°F</translation>
    </message>
    <message>
        <source>DegreeC</source>
        <translation>°C</translation>
    </message>
    <message>
        <source>degree KelvinName</source>
        <translation>Kelvin</translation>
    </message>
    <message>
        <source>Fahrenheit degreeName</source>
        <translation>Fahrenheit</translation>
    </message>
    <message>
        <source>CentigradeName</source>
        <translation>Celsius</translation>
    </message>
    <message>
        <source>MmSquarediuVaJgFEpX</source>
        <translation>mm²</translation>
    </message>
    <message>
        <source>FtSquaredjlOBhbMwV</source>
        <translation>ft²</translation>
    </message>
    <message>
        <source>MSquaredvoOkclKZhr</source>
        <translation>m²</translation>
    </message>
    <message>
        <source>EastLongitude</source>
        <translation>East longitude</translation>
    </message>
    <message>
        <source>WestLongitude</source>
        <translation>West longitude</translation>
    </message>
    <message>
        <source>NorthLatitude</source>
        <translation>North latitude</translation>
    </message>
    <message>
        <source>SouthOfTheEquator</source>
        <translation>South latitude</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>due northName</source>
        <translation>North</translation>
    </message>
    <message>
        <source>due eastName</source>
        <translation>East</translation>
    </message>
    <message>
        <source>due southName</source>
        <translation>South</translation>
    </message>
    <message>
        <source>due westName</source>
        <translation>West</translation>
    </message>
    <message>
        <source>north by eastName</source>
        <translation>East of north</translation>
    </message>
    <message>
        <source>south by eastName</source>
        <translation>East of south</translation>
    </message>
    <message>
        <source>south by westName</source>
        <translation>West of south</translation>
    </message>
    <message>
        <source>north by westName</source>
        <translation>West of north</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>InPhaseTempDifName</source>
        <translation>In-phase temperature difference</translation>
    </message>
    <message>
        <source>InPhaseTempRelatDifName</source>
        <translation>In-phase relative temperature difference</translation>
    </message>
    <message>
        <source>DifPhaseTempDifName</source>
        <translation>Interphase temperature difference</translation>
    </message>
    <message>
        <source>DifPhaseTempRelatDifName</source>
        <translation>Interphase relative temperature difference</translation>
    </message>
    <message>
        <source>OfbHQPmIEQofyYDuH</source>
        <translation>Highest temperature</translation>
    </message>
    <message>
        <source>WindowName</source>
        <translation>Window </translation>
    </message>
    <message>
        <source>ReducingDownKvRPWLQYQz</source>
        <translation>Restore Down</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Maximize</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>Tarvik::TServer</name>
    <message>
        <source>Confirm</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>UndoMerge</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Succeeded</source>
        <translation>Succeeded</translation>
    </message>
    <message>
        <source>ErrorAWHJRPNI</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Caution</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>All</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>ThisWeek</source>
        <translation>This week</translation>
    </message>
    <message>
        <source>StartTime</source>
        <translation>Start time</translation>
    </message>
    <message>
        <source>EndTime</source>
        <translation>End time</translation>
    </message>
    <message>
        <source>CurrentTimeInvalidbeymBcDyFi</source>
        <translation>The time entered is not valid.</translation>
    </message>
    <message>
        <source>EndTimeShallNotBeEarEUqSOeEc</source>
        <translation>The end time cannot be earlier than the start time.</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>Jan</source>
        <translation>Jan</translation>
    </message>
    <message>
        <source>Feb</source>
        <translation>Feb</translation>
    </message>
    <message>
        <source>Mar</source>
        <translation>Mar</translation>
    </message>
    <message>
        <source>Apr</source>
        <translation>Apr</translation>
    </message>
    <message>
        <source>May</source>
        <translation>May</translation>
    </message>
    <message>
        <source>Jun</source>
        <translation>Jun</translation>
    </message>
    <message>
        <source>Jul</source>
        <translation>Jul</translation>
    </message>
    <message>
        <source>Aug</source>
        <translation>Aug</translation>
    </message>
    <message>
        <source>Sep</source>
        <translation>Sep</translation>
    </message>
    <message>
        <source>Oct</source>
        <translation>Oct</translation>
    </message>
    <message>
        <source>Nov</source>
        <translation>Nov</translation>
    </message>
    <message>
        <source>Dec</source>
        <translation>Dec</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimize</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Maximize</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restore</translation>
    </message>
</context>
<context>
    <name>Tarvik::RadioMetricConfigUI</name>
    <message>
        <source>TheTargetHeatMapTtyBqZWkzA</source>
        <translation>Target picture</translation>
    </message>
    <message>
        <source>BenchmarkHeatMapFkZWWkQdQh</source>
        <translation>Benchmark picture</translation>
    </message>
</context>
<context>
    <name>RadioMetricConfigUI</name>
    <message>
        <source>RadioMetricConfigUI</source>
        <translation>Heat map settings</translation>
    </message>
    <message>
        <source>HeatMapUnitConfigurajCkLAmSm</source>
        <translation>Heat map unit settings</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>AccordingToItemYQVaqjdvcZ</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>PseudoColorBarPNcrBkzPFZ</source>
        <translation>Colour bar</translation>
    </message>
    <message>
        <source>PictureName</source>
        <translation>Picture name</translation>
    </message>
</context>
<context>
    <name>AreaResConfigUI</name>
    <message>
        <source>AreaResConfigUI</source>
        <translation>Area result settings</translation>
    </message>
    <message>
        <source>AreaCalculationResulXaGrFio</source>
        <translation>Area results</translation>
    </message>
</context>
<context>
    <name>Tarvik::AreaResWidget</name>
    <message>
        <source>AccordingToItemYQVaqjdvcZ</source>
        <translation>Shown rules</translation>
    </message>
</context>
<context>
    <name>Tarvik::ReportPageItemObj</name>
    <message>
        <source>VMuwaWiwaddPQmaWH</source>
        <translation>A page can hold only one temperature-difference table</translation>
    </message>
    <message>
        <source>PhotoPagesName</source>
        <translation>Page break</translation>
    </message>
</context>
<context>
    <name>Tarvik::RadioMetricItemEntity</name>
    <message>
        <source>TheMainFigureVMFgLwgCSS</source>
        <translation>Main picture</translation>
    </message>
</context>
<context>
    <name>Tarvik::CheckBoxDialogWithButton</name>
    <message>
        <source>ConfirmVRJ8P15E</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>UndoMerge</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>EmptyMaterialLibView</name>
    <message>
        <source>EmptyMaterialLibView</source>
        <translation>Empty material library</translation>
    </message>
    <message>
        <source>PleaseclickonJPEGRVthisMsg</source>
        <translation>Click here or drop JPEG pictures here to import them</translation>
    </message>
    <message>
        <source>TosupporttheimporMsg</source>
        <translation>Radiometric and plain JPEG pictures can be imported; the library keeps them in its folder</translation>
    </message>
</context>
<context>
    <name>MgmtToolBar</name>
    <message>
        <source>MgmtToolBar</source>
        <translation>Material tool bar</translation>
    </message>
</context>
<context>
    <name>Tarvik::MgmtTabPreview</name>
    <message>
        <source>CollectionNotCreated%1Why%2Msg</source>
        <translation>The collection %1 was not created: %2.</translation>
    </message>
    <message>
        <source>CollectionNotDeleted%1Why%2Msg</source>
        <translation>The collection %1 was not deleted: %2.</translation>
    </message>
    <message>
        <source>TheLibraryRefusedTheChangeMsg</source>
        <translation>the material library refused the change</translation>
    </message>
    <message>
        <source>MgmtTabPreview</source>
        <translation>Collections</translation>
    </message>
    <message>
        <source>collectionsLabel</source>
        <translation>Collections</translation>
    </message>
    <message>
        <source>AllButton</source>
        <translation>All materials</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>NumberOfAddedavailabvetKunjy</source>
        <translation>Materials added</translation>
    </message>
    <message>
        <source>CreationDateRFBhqPFGmI</source>
        <translation>Created</translation>
    </message>
    <message>
        <source>New</source>
        <translation>New</translation>
    </message>
    <message>
        <source>New collectorfoldButton</source>
        <translation>New collection</translation>
    </message>
    <message>
        <source>College of CollectorName2</source>
        <translation>Collections</translation>
    </message>
    <message>
        <source>AllingredientsName</source>
        <translation>All materials</translation>
    </message>
    <message>
        <source>FoundersName</source>
        <translation>New collection</translation>
    </message>
    <message>
        <source>TheMaterialSetHasReaxGkXzePV</source>
        <translation>The library already has %1 collections, the most it can hold. Delete one before you create another.</translation>
    </message>
    <message>
        <source>Could you delete theMsg</source>
        <translation>Delete this collection?</translation>
    </message>
    <message>
        <source>Does the collectorMsg</source>
        <translation>Delete this collection? The materials it holds stay in the library.</translation>
    </message>
</context>
<context>
    <name>Tarvik::MaterialsMgmt</name>
    <message numerus="yes">
        <source>ColourTagNotSaved%1Why%2Msg</source>
        <translation>
            <numerusform>The colour tag of %1 was not saved: %2. The picture keeps its tag.</numerusform>
            <numerusform>The colour tags of %1 were not saved: %2. These pictures keep their tags.</numerusform>
        </translation>
    </message>
    <message>
        <source>AndMore%1Msg</source>
        <translation>and %1 more</translation>
    </message>
    <message>
        <source>TheLibraryRefusedTheChangeMsg</source>
        <translation>the material library refused the change</translation>
    </message>
    <message numerus="yes">
        <source>RemarkMarksNotSaved%1Why%2Msg</source>
        <translation>
            <numerusform>The remark marks of %1 picture were not saved in the library: %2. They are read from the file again at the next start.</numerusform>
            <numerusform>The remark marks of %1 pictures were not saved in the library: %2. They are read from the files again at the next start.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>ImportNotSaved%1Why%2Msg</source>
        <translation>
            <numerusform>%1 picture was not added to the library: %2. Its file stays where it was.</numerusform>
            <numerusform>%1 pictures were not added to the library: %2. Their files stay where they were.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>RepairNotSaved%1Why%2Msg</source>
        <translation>
            <numerusform>The repaired record of %1 picture was not saved in the library: %2. It is repaired again at the next start.</numerusform>
            <numerusform>The repaired records of %1 pictures were not saved in the library: %2. They are repaired again at the next start.</numerusform>
        </translation>
    </message>
    <message>
        <source>MaterialsMgmt</source>
        <translation>Material library</translation>
    </message>
    <message>
        <source>SelectAll</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>add to the workpadButton</source>
        <translation>Add to working set</translation>
    </message>
    <message>
        <source>Icon</source>
        <translation>Thumbnails</translation>
    </message>
    <message>
        <source>List</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>BrowsingMsg</source>
        <translation>Show or hide the information panel</translation>
    </message>
    <message>
        <source>Import a collectorName</source>
        <translation>Import into a collection</translation>
    </message>
    <message>
        <source>AllMaterAddWorkpadName</source>
        <translation>Add all to working set</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>CutAllFootageBRkRzyWjjN</source>
        <translation>Cut all files</translation>
    </message>
    <message>
        <source>CopyAllMaterialsVBzIpSUaWT</source>
        <translation>Copy all files</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>CopyTheAddressiknVYxloHu</source>
        <translation>Copy address</translation>
    </message>
    <message>
        <source>EditTheAddressmoFktvdiAU</source>
        <translation>Edit address</translation>
    </message>
    <message>
        <source>ViewBasicInformationSyXQIwAV</source>
        <translation>View basic information</translation>
    </message>
    <message>
        <source>CopyPathfVZQSYINZW</source>
        <translation>Copy path</translation>
    </message>
    <message>
        <source>Close the folderMsg</source>
        <translation>Show in folder</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>DeleteButton</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>DeleteAllMaterialsGtZYHuvJdQ</source>
        <translation>Delete all files</translation>
    </message>
    <message>
        <source>Delete the collectorName</source>
        <translation>Delete collection</translation>
    </message>
    <message>
        <source>ResetTag</source>
        <translation>Reset tag</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>BuildName</source>
        <translation>Create</translation>
    </message>
    <message>
        <source>add it to the workinButton</source>
        <translation>Open for analysis</translation>
    </message>
    <message>
        <source>AllMaterAddAnalyzedName</source>
        <translation>Open all for analysis</translation>
    </message>
    <message>
        <source>add to the sheet andButton</source>
        <translation>Add to report</translation>
    </message>
    <message>
        <source>AllMateAddReportName</source>
        <translation>Add all to report</translation>
    </message>
    <message>
        <source>MoveToThekbjgJbPkrG</source>
        <translation>Move to</translation>
    </message>
    <message>
        <source>CopyTo</source>
        <translation>Copy to</translation>
    </message>
    <message>
        <source>TheInstrumentNameDoeqgZplplS</source>
        <translation>The instrument name does not exist.</translation>
    </message>
    <message>
        <source>selected%1OneName</source>
        <translation>Selected: %1</translation>
    </message>
    <message>
        <source>Zhang</source>
        <translation> pictures</translation>
    </message>
    <message>
        <source>PathDoesNotExistukhSQzcfsa</source>
        <translation>The path &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>PleaseCheckTheMaterialFirst</source>
        <translation>Please check a material first.</translation>
    </message>
    <message>
        <source>IsInvalidMaterialKaODWzboYK</source>
        <translation>%1 is not a valid material. </translation>
    </message>
    <message>
        <source>NlPQrJleNceWqEeFB</source>
        <translation>The file of %1 no longer exists.</translation>
    </message>
    <message>
        <source>AllfilesName</source>
        <translation>All materials</translation>
    </message>
    <message>
        <source>TheFolderWhereTheMatIVkwicNA</source>
        <translation>The library folder &quot;%1&quot; cannot be found. Check that the drive holding &quot;%2&quot; is connected, or choose another library folder in the settings.</translation>
    </message>
    <message>
        <source>FailedToAddToWorkingmOYIptUr</source>
        <translation>No material could be added to the working set.</translation>
    </message>
    <message numerus="yes">
        <source>Success to adding %1Msg</source>
        <translation>
            <numerusform>%1 material added to the working set.</numerusform>
            <numerusform>%1 materials added to the working set.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>ValidMaterialWasAddegVgKSQu</source>
        <translation>
            <numerusform>%1 material added to the working set; %2 could not be added.</numerusform>
            <numerusform>%1 materials added to the working set; %2 could not be added.</numerusform>
        </translation>
    </message>
    <message>
        <source>HtxPswrhLHhMdBIENM</source>
        <translation>The working set holds materials with unsaved changes. Empty it anyway? The changes will be lost.</translation>
    </message>
    <message>
        <source>WasitgoingtobecMsg</source>
        <translation>The working set will be emptied first. Continue?</translation>
    </message>
    <message>
        <source>InvalidFootageWillNofSbUBmtB</source>
        <translation>%1 invalid materials cannot be added to the working set.</translation>
    </message>
    <message>
        <source>Pendingfailed%1overMsg</source>
        <translation>Nothing was added: that would go over the limit of %1 materials.</translation>
    </message>
    <message>
        <source>FailedToAddTheSelectVQnTDnVh</source>
        <translation>The selected materials could not be added to the working set.</translation>
    </message>
    <message>
        <source>ThereAreStoriesBeinglpJcRr</source>
        <translation>Materials are still being added to the working set. Please wait.</translation>
    </message>
    <message>
        <source>PleaseCheckTheValidMQrYUgtIp</source>
        <translation>Please check valid materials first.</translation>
    </message>
    <message>
        <source>ThereAreMaterialsBeieAubZzK</source>
        <translation>Materials are still being opened for analysis. Please wait.</translation>
    </message>
    <message>
        <source>The linked source fiMsg</source>
        <translation>The file of %1 is missing. </translation>
    </message>
    <message>
        <source>InvalidMaterialWillNPYWWtfoL</source>
        <translation>%1 invalid materials cannot be added to the report.</translation>
    </message>
    <message numerus="yes">
        <source>TheCurrentNumberOfSeaJXOUxUL</source>
        <translation>
            <numerusform>%1 material is checked; the report takes at most %2.</numerusform>
            <numerusform>%1 materials are checked; the report takes at most %2.</numerusform>
        </translation>
    </message>
    <message>
        <source>Video material doesnMsg</source>
        <translation>Videos keep their colour tags.</translation>
    </message>
    <message numerus="yes">
        <source>Manifest materialMsg</source>
        <translation>
            <numerusform>Remove %1 material from this collection?</numerusform>
            <numerusform>Remove %1 materials from this collection?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The active materiMsg</source>
        <translation>
            <numerusform>Remove %1 material from this collection? It stays in the library.</numerusform>
            <numerusform>Remove %1 materials from this collection? They stay in the library.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1ManifestmaterialMsg</source>
        <translation>
            <numerusform>Delete %1 material from the library?</numerusform>
            <numerusform>Delete %1 materials from the library?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>InvalidLeaveTheLibrary%1Msg</source>
        <translation>
            <numerusform>%1 invalid material will be deleted from the library, and its file in the library folder moved to the trash.</numerusform>
            <numerusform>%1 invalid materials will be deleted from the library, and their files in the library folder moved to the trash.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>InvalidDeletedToo%1Msg</source>
        <translation>
            <numerusform>%1 invalid material is deleted too. Their files in the library folder are moved to the trash.</numerusform>
            <numerusform>%1 invalid materials are deleted too. Their files in the library folder are moved to the trash.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1TheactivemateriMsg</source>
        <translation>
            <numerusform>Delete %1 material from the library? Its file in the library folder is moved to the trash.</numerusform>
            <numerusform>Delete %1 materials from the library? Their files in the library folder are moved to the trash.</numerusform>
        </translation>
    </message>
    <message>
        <source>TheSelectedInvalidMaLwsbEAfL</source>
        <translation>Delete the selected invalid material from the library? Its file in the library folder is moved to the trash.</translation>
    </message>
    <message>
        <source>InvalidMaterialWillBAWUVxkWD</source>
        <translation>Delete %1 invalid materials from the library? Their files in the library folder are moved to the trash.</translation>
    </message>
    <message numerus="yes">
        <source>DeleteFilesFailed%1Msg</source>
        <translation>
            <numerusform>%1 material was kept: its file could not be moved to the trash.</numerusform>
            <numerusform>%1 materials were kept: their files could not be moved to the trash.</numerusform>
        </translation>
    </message>
    <message>
        <source>TheMaterialInformatiUAPtGBqg</source>
        <translation>Delete the checked materials from the library? Their files in the library folder are moved to the trash.</translation>
    </message>
    <message>
        <source>RefreshFailed</source>
        <translation>The view could not be refreshed.</translation>
    </message>
    <message>
        <source>Refreshed</source>
        <translation>Refreshed.</translation>
    </message>
    <message>
        <source>TheNumberOfRemainingBVxxvOWv</source>
        <translation>Not enough room: %1 more materials fit.</translation>
    </message>
    <message numerus="yes">
        <source>false material wiMsg</source>
        <translation>
            <numerusform>%1 invalid material was not copied to %2.</numerusform>
            <numerusform>%1 invalid materials were not copied to %2.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Add items of the sameMsg</source>
        <translation>
            <numerusform>%1 material is already in %2 and was not copied again.</numerusform>
            <numerusform>%1 materials are already in %2 and were not copied again.</numerusform>
        </translation>
    </message>
    <message>
        <source>add of the same name Msg</source>
        <translation>%1 materials already in %3 and %2 invalid materials were not copied.</translation>
    </message>
    <message numerus="yes">
        <source>qddafalse material wiMsg</source>
        <translation>
            <numerusform>%1 invalid material was not moved to %2.</numerusform>
            <numerusform>%1 invalid materials were not moved to %2.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>items of the sameMsg</source>
        <translation>
            <numerusform>%1 material is already in %2 and was not moved.</numerusform>
            <numerusform>%1 materials are already in %2 and were not moved.</numerusform>
        </translation>
    </message>
    <message>
        <source>of the same name Msg</source>
        <translation>%1 materials already in %3 and %2 invalid materials were not moved.</translation>
    </message>
    <message>
        <source>FailedToAccessTheLibzZKTrWi</source>
        <translation>The library folder cannot be reached. Check that it exists, or choose another library folder in the settings.</translation>
    </message>
    <message>
        <source>TheImportMaterialAWcDQomDmM</source>
        <translation>Pictures and videos </translation>
    </message>
    <message>
        <source>SelectUploadMaterial</source>
        <translation>Select the pictures to import</translation>
    </message>
    <message>
        <source>There's not enough mMsg</source>
        <translation>There's not enough free space on the drive of the library folder.</translation>
    </message>
    <message numerus="yes">
        <source>RepeatedNamesSkipped%1Msg</source>
        <translation>
            <numerusform>%1 file had the name of another file in the list; of each name only the last was imported.</numerusform>
            <numerusform>%1 files had the name of another file in the list; of each name only the last was imported.</numerusform>
        </translation>
    </message>
    <message>
        <source>Synthetic material Msg</source>
        <translation>&quot;%1&quot; is already in the library. Import it as &quot;%2&quot;?</translation>
    </message>
    <message numerus="yes">
        <source>DoThisForTheNextStorcWfxqrsL</source>
        <translation>
            <numerusform>Do the same for the next %1 file</numerusform>
            <numerusform>Do the same for the next %1 files</numerusform>
        </translation>
    </message>
    <message>
        <source>ImportFailure</source>
        <translation> could not be imported.</translation>
    </message>
    <message>
        <source>MaterialImportFailedheDVwiQJ</source>
        <translation>&quot;%1&quot; could not be imported.</translation>
    </message>
    <message>
        <source>ImportingSucceeded</source>
        <translation>The files were imported into the library.</translation>
    </message>
    <message>
        <source>SelectedFootageImporEkxnogdc</source>
        <translation>The selected files were imported into &quot;%1&quot;.</translation>
    </message>
    <message numerus="yes">
        <source>ImportCancelled%1Of%2Msg</source>
        <translation>
            <numerusform>Import cancelled: %1 of %2 file was imported.</numerusform>
            <numerusform>Import cancelled: %1 of %2 files were imported.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>ImportCopyFailed%1Msg</source>
        <translation>
            <numerusform>%1 file could not be copied into the library folder; the library refers to it where it is.</numerusform>
            <numerusform>%1 files could not be copied into the library folder; the library refers to them where they are.</numerusform>
        </translation>
    </message>
    <message>
        <source>CollectionNotFoundMsg</source>
        <translation>The chosen collection no longer exists. Nothing was imported.</translation>
    </message>
    <message>
        <source>FoundersName</source>
        <translation>New collection</translation>
    </message>
    <message>
        <source>Pixture collectorName</source>
        <translation>Example pictures</translation>
    </message>
    <message>
        <source>ImportRunningMsg</source>
        <translation>An import is running. Change the library folder once it has finished.</translation>
    </message>
    <message numerus="yes">
        <source>RecordingsRecoveredMsg</source>
        <translation>
            <numerusform>An interrupted recording was finished and can be played: %1.</numerusform>
            <numerusform>Interrupted recordings were finished and can be played: %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>RecordingsNotRecoveredMsg</source>
        <translation>
            <numerusform>An interrupted recording could not be finished and is kept as it is: %1.</numerusform>
            <numerusform>Interrupted recordings could not be finished and are kept as they are: %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>LibraryFolderMovingMsg</source>
        <translation>The library folder is being moved. Import once the move has finished.</translation>
    </message>
    <message>
        <source>YouNeedPermissionToDOtaarHmj</source>
        <translation>You need permission to read this folder.</translation>
    </message>
    <message>
        <source>TheSelectedLocalMatezrJOrpji</source>
        <translation>The selected folder holds no files.</translation>
    </message>
    <message>
        <source>FilesToBeClippedAlreWVyLvgpJ</source>
        <translation>The files to be cut are already in the library (%1).</translation>
    </message>
    <message>
        <source>TheDestinationPathIsbHairae</source>
        <translation>The destination is the folder the files were cut from.</translation>
    </message>
    <message>
        <source>FailedToPastedgJnsHTRnz</source>
        <translation>The files could not be pasted.</translation>
    </message>
    <message numerus="yes">
        <source>LocalCopyWasSuccessfUJeVaMhV</source>
        <translation>
            <numerusform>%1 file copied to %2.</numerusform>
            <numerusform>%1 files copied to %2.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>LocalFootageWasSuccezVMhACMa</source>
        <translation>
            <numerusform>%1 file moved to %2.</numerusform>
            <numerusform>%1 files moved to %2.</numerusform>
        </translation>
    </message>
    <message>
        <source>TheFileAlreadyExistsNziQHfbp</source>
        <translation>&quot;%1&quot; already exists in %2. Paste it as &quot;%3&quot;?</translation>
    </message>
    <message>
        <source>DoYouWantToMoveTheFoGHlOUrsQ</source>
        <translation>Move the %1 selected items to the trash?</translation>
    </message>
    <message>
        <source>TheSelectedMaterialWYfqkgAA</source>
        <translation>The selected items were moved to the trash.</translation>
    </message>
    <message>
        <source>TheSelectedMaterialFyuVveJnZ</source>
        <translation>Some of the selected items could not be moved to the trash.</translation>
    </message>
    <message>
        <source>RefusedFileMissing</source>
        <translation>not found</translation>
    </message>
    <message>
        <source>RefusedFileUnreadable</source>
        <translation>cannot be read</translation>
    </message>
    <message>
        <source>RefusedFileEmpty</source>
        <translation>empty file</translation>
    </message>
    <message>
        <source>RefusedFileNotPicture</source>
        <translation>not a picture</translation>
    </message>
    <message>
        <source>RefusedFileDamaged</source>
        <translation>damaged</translation>
    </message>
    <message numerus="yes">
        <source>ImportRefused%1Files%2Msg</source>
        <translation>
            <numerusform>%1 file was not imported: %2</numerusform>
            <numerusform>%1 files were not imported: %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ProgressWidget</name>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Tarvik::ProgressWidget</name>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Tarvik::ChoosePageIndexDialog</name>
    <message>
        <source>ChoosePageIndexDialog</source>
        <translation>Go to page</translation>
    </message>
    <message>
        <source>Input page numbersName</source>
        <translation>Page number </translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>CancelButton</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Go to pageName</source>
        <translation>Go to page</translation>
    </message>
</context>
<context>
    <name>Tarvik::DocumentPropertyDialog</name>
    <message>
        <source>DocumentPropertyDialog</source>
        <translation>Document properties</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>CancelButton</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Probably attributeName</source>
        <translation>Document properties</translation>
    </message>
    <message>
        <source>key(Treat)Name</source>
        <translation>Property</translation>
    </message>
    <message>
        <source>It&apos;s worth it(A selfName</source>
        <translation>Value</translation>
    </message>
</context>
<context>
    <name>Tarvik::HeaderConfigUI</name>
    <message>
        <source>HeaderConfigUI</source>
        <translation>Header part</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>TextButton</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>AddPictureButton</source>
        <translation>Add</translation>
    </message>
</context>
<context>
    <name>Tarvik::DocumentHeaderDialog</name>
    <message>
        <source>DocumentHeaderDialog</source>
        <translation>Document header</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>CancelButton</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Figuring the frownsName</source>
        <translation>Document header</translation>
    </message>
    <message>
        <source>Frowner LeftName</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Middle eyebrowName</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>The Right FrownerName</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>PreviewIRIEBBQwAcbmGwE</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>ImportFile</source>
        <translation>Import a logo</translation>
    </message>
</context>
<context>
    <name>Tarvik::MgmtToolBar</name>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>TheImportMaterialAWcDQomDmM</source>
        <translation>Import pictures and videos into the library</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>More</source>
        <translation>More</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>DeleteTheMaterial</source>
        <translation>Delete the selected materials</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Sorting</source>
        <translation>Sort</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Annually</source>
        <translation>By year</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>By month</translation>
    </message>
    <message>
        <source>AccordingToTheDaysbQyWTvmhgD</source>
        <translation>By day</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
</context>
<context>
    <name>LocalFileToolBar</name>
    <message>
        <source>LocalFileToolBar</source>
        <translation>Local folder bar</translation>
    </message>
</context>
<context>
    <name>Tarvik::LocalFileToolBar</name>
    <message>
        <source>BackvqqOlSZWptXIlHMR</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>XQjrdQgAwnKPRTKUnL</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>ThePathCannotBeEmpty</source>
        <translation>The path cannot be empty</translation>
    </message>
</context>
<context>
    <name>MaterialDelegate</name>
    <message>
        <source>Unknown</source>
        <translation>Unknown</translation>
    </message>
</context>
<context>
    <name>ChartSettingDialog</name>
    <message>
        <source>ChartSettingDialog</source>
        <translation>Histogram settings</translation>
    </message>
    <message>
        <source>HistogramGroupCount</source>
        <translation>Groups</translation>
    </message>
    <message>
        <source>HistogramBarColour</source>
        <translation>Bar colour</translation>
    </message>
</context>
<context>
    <name>Tarvik::ChartSettingDialog</name>
    <message>
        <source>HistogramGroupCountRange</source>
        <translation>Enter a number from 1 to 200</translation>
    </message>
</context>
<context>
    <name>Tarvik::PathSelectLineEdit</name>
    <message>
        <source>Save the pathName</source>
        <translation>Choose a folder</translation>
    </message>
    <message>
        <source>OpenFolder</source>
        <translation>Open folder</translation>
    </message>
</context>
<context>
    <name>FreqHistogramWidget</name>
    <message>
        <source>FreqHistogramWidget</source>
        <translation>Temperature histogram</translation>
    </message>
</context>
<context>
    <name>CurveWidget</name>
    <message>
        <source>CurveWidget</source>
        <translation>Line temperature curve</translation>
    </message>
</context>
<context>
    <name>Tarvik::CurveWidget</name>
    <message>
        <source>AHbBcAzq</source>
        <translation>Temperature (%1)</translation>
    </message>
</context>
<context>
    <name>publicchartwork::RulerTempCurveCfgDlg</name>
    <message>
        <source>TemperatureProfileCouzbXimjf</source>
        <translation>Temperature curves</translation>
    </message>
    <message>
        <source>TemperatureSelectionRzViXVsB</source>
        <translation>Curves shown</translation>
    </message>
    <message>
        <source>TheRulesgGtxqdma</source>
        <translation>Rule</translation>
    </message>
    <message>
        <source>TheHighTemperatureuIEkCsoA</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>TheLowTemperatureDHmGCtpx</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>TheAverageTemperatureLrWRIyq</source>
        <translation>Average</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>UndoMerge</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>TheMetricSystem</source>
        <translation>Metric (m)</translation>
    </message>
    <message>
        <source>TheImperial</source>
        <translation>Imperial (ft)</translation>
    </message>
    <message>
        <source>CameraTemperatureRanXwElspcM</source>
        <translation>Camera temperature range</translation>
    </message>
    <message>
        <source>TargetHighAndLowTempVMXAkkZx</source>
        <translation>Target high and low</translation>
    </message>
</context>
<context>
    <name>ISettingWidget</name>
    <message>
        <source>ISettingWidget</source>
        <translation>Settings page</translation>
    </message>
</context>
<context>
    <name>Tarvik::ISettingWidget</name>
    <message>
        <source>SaveName</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Set content update. Msg</source>
        <translation>Updating the settings…</translation>
    </message>
</context>
<context>
    <name>Tarvik::MeasurementUnitSettingItem</name>
    <message>
        <source>ThermodesName</source>
        <translation>Units</translation>
    </message>
</context>
<context>
    <name>MeasurementUnitSettingWidget</name>
    <message>
        <source>MeasurementUnitSettingWidget</source>
        <translation>Measurement units</translation>
    </message>
    <message>
        <source>Temperature unitsName</source>
        <translation>Temperature unit</translation>
    </message>
    <message>
        <source>FromTheUnittJoCGSKnIx</source>
        <translation>Distance unit</translation>
    </message>
    <message>
        <source>Area unitName</source>
        <translation>Area unit</translation>
    </message>
    <message>
        <source>Please choose Levy AName</source>
        <translation>Temperature range of the palette</translation>
    </message>
    <message>
        <source>This is only for graName</source>
        <translation>Applies to the display of pictures only; the temperatures stay the same.</translation>
    </message>
</context>
<context>
    <name>Tarvik::ImportSettingItem</name>
    <message>
        <source>Import settingsName</source>
        <translation>Import</translation>
    </message>
</context>
<context>
    <name>ImportSettingWidget</name>
    <message>
        <source>ImportSettingWidget</source>
        <translation>Import settings</translation>
    </message>
    <message>
        <source>College of CollectorName</source>
        <translation>When pictures are imported</translation>
    </message>
    <message>
        <source>Concealing Pools forName</source>
        <translation>When videos are imported</translation>
    </message>
</context>
<context>
    <name>Tarvik::ImportSettingWidget</name>
    <message>
        <source>CopycopymodeButton</source>
        <translation>Copy the files into the library</translation>
    </message>
    <message>
        <source>cutmodeButton</source>
        <translation>Move the files into the library</translation>
    </message>
    <message>
        <source>IndeximportmodeButton</source>
        <translation>Index the files where they are</translation>
    </message>
</context>
<context>
    <name>Tarvik::AGCTempRangeSettingItem</name>
    <message>
        <source>Measuring rangeName</source>
        <translation>Measuring range</translation>
    </message>
</context>
<context>
    <name>AGCTempRangeSettingWidget</name>
    <message>
        <source>AGCTempRangeSettingWidget</source>
        <translation>Measuring range</translation>
    </message>
    <message>
        <source>Please choose Levy AName</source>
        <translation>Temperature range of the palette</translation>
    </message>
    <message>
        <source>CameraTemperatureRanXwElspcM</source>
        <translation>Camera temperature range</translation>
    </message>
    <message>
        <source>TargetHighAndLowTempVMXAkkZx</source>
        <translation>Target's highest and lowest temperature</translation>
    </message>
</context>
<context>
    <name>Tarvik::ShowModeSelectWidget</name>
    <message>
        <source>ThermalImaging</source>
        <translation>Thermal</translation>
    </message>
    <message>
        <source>TheFusion</source>
        <translation>Fusion</translation>
    </message>
    <message>
        <source>SxuJKAxCHonrvFuzH</source>
        <translation>Blending</translation>
    </message>
    <message>
        <source>PictureInPicture</source>
        <translation>Picture in picture</translation>
    </message>
    <message>
        <source>VisibleLight</source>
        <translation>Visible</translation>
    </message>
    <message>
        <source>Adjust the effect ofMsg</source>
        <translation>Sets how much of the visible picture shows through the thermal picture.</translation>
    </message>
</context>
<context>
    <name>ShowModeSelectWidget</name>
    <message>
        <source>ShowModeSelectWidget</source>
        <translation>Show mode</translation>
    </message>
    <message>
        <source>Thermo-imaging ingreName</source>
        <translation>Thermal share</translation>
    </message>
    <message>
        <source>PDopVReWZYdrvVBTv</source>
        <translation>Fusion alignment</translation>
    </message>
    <message>
        <source>Ringing the paintingButton</source>
        <translation>Picture-in-picture settings</translation>
    </message>
</context>
<context>
    <name>FrameWithSlider</name>
    <message>
        <source>FrameWithSlider</source>
        <translation>Transparency</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Transparency</translation>
    </message>
</context>
<context>
    <name>publicchartwork::BrokenLineChart</name>
    <message>
        <source>TheTemperature</source>
        <translation>Temperature</translation>
    </message>
</context>
<context>
    <name>publicchartwork::RealTimeChart</name>
    <message>
        <source>TheTemperature</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>TheamountofcurvedMsg</source>
        <translation>The curve data is full: no further samples are recorded.</translation>
    </message>
</context>
<context>
    <name>RealTimeChart</name>
    <message>
        <source>RealTimeChart</source>
        <translation>Real-time chart</translation>
    </message>
</context>
<context>
    <name>SequenceChartM</name>
    <message>
        <source>SequenceChartM</source>
        <translation>Sequence chart</translation>
    </message>
</context>
<context>
    <name>Tarvik::LanguageSettingItem</name>
    <message>
        <source>Script speechName</source>
        <translation>Language</translation>
    </message>
</context>
<context>
    <name>LanguageSettingWidget</name>
    <message>
        <source>LanguageSettingWidget</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Please choose user iMsg</source>
        <translation>Language of the program</translation>
    </message>
    <message>
        <source>It needs to be rebooMsg</source>
        <translation>The new language shows after the program is restarted.</translation>
    </message>
</context>
<context>
    <name>Tarvik::PathSettingItem</name>
    <message>
        <source>The path setName</source>
        <translation>Folders</translation>
    </message>
    <message>
        <source>ThePathIsInvalid</source>
        <translation>The folder does not exist.</translation>
    </message>
    <message>
        <source>TheDirectoryWhereThefNTrHDX</source>
        <translation>The folder cannot be read or written.</translation>
    </message>
    <message>
        <source>TheDirectoryWhereTheUSEasehT</source>
        <translation>The drive of the folder has less than 10 MB free.</translation>
    </message>
    <message>
        <source>TheNewMaterialLibrarqjdvNcjR</source>
        <translation>The new material library folder must be empty.</translation>
    </message>
    <message>
        <source>set up content updatMsg</source>
        <translation>The material library was moved.</translation>
    </message>
    <message>
        <source>Setup update failedMsg</source>
        <translation>The material library could not be moved; it stays in its previous folder.</translation>
    </message>
</context>
<context>
    <name>PathSettingWidget</name>
    <message>
        <source>PathSettingWidget</source>
        <translation>Folders</translation>
    </message>
    <message>
        <source>The Harvest PassageName</source>
        <translation>Material library folder</translation>
    </message>
    <message>
        <source>Chooseshot PathsName</source>
        <translation>Folder of captured pictures</translation>
    </message>
    <message>
        <source>Online analyzes videName</source>
        <translation>Folder of recorded videos</translation>
    </message>
</context>
<context>
    <name>Tarvik::VersionSettingItem</name>
    <message>
        <source>VersionInformation</source>
        <translation>About</translation>
    </message>
</context>
<context>
    <name>Tarvik::PseudoColorBarWidget</name>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>ReversePseudoColorButton</source>
        <translation>Reverse the palette</translation>
    </message>
</context>
<context>
    <name>PseudoColorBarWidget</name>
    <message>
        <source>PseudoColorBarWidget</source>
        <translation>Palette bar</translation>
    </message>
</context>
<context>
    <name>SliderTipWidget</name>
    <message>
        <source>SliderTipWidget</source>
        <translation>Range value</translation>
    </message>
</context>
<context>
    <name>ToolTipWidget</name>
    <message>
        <source>ToolTipWidget</source>
        <translation>Temperature under the cursor</translation>
    </message>
</context>
<context>
    <name>Tarvik::InfraredDiagramGraphicsView</name>
    <message>
        <source>YouCanDirectlyDragAnNiLRzBAm</source>
        <translation>Drag JPEG pictures here to open them</translation>
    </message>
    <message>
        <source>You can drag and droName</source>
        <translation>Drag and drop video files here to open them</translation>
    </message>
    <message>
        <source>ClickDeviceontheMsg</source>
        <translation>Click Device above to connect a camera</translation>
    </message>
</context>
<context>
    <name>UvcPreviewWidget</name>
    <message>
        <source>UvcPreviewWidget</source>
        <translation>Live picture</translation>
    </message>
</context>
<context>
    <name>Tarvik::UvcPreviewWidget</name>
    <message>
        <source>DeleteButton</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>ClearRulesDeQkUYcvYe</source>
        <translation>Clear all rules</translation>
    </message>
</context>
<context>
    <name>Tarvik::UvcTakedMaterialModel</name>
    <message>
        <source>ThePathIsInvalid</source>
        <translation>The capture folder is not valid</translation>
    </message>
    <message>
        <source>DirectoryWritesWithovNBIbbtM</source>
        <translation>The capture folder cannot be written</translation>
    </message>
    <message>
        <source>NoEnoughSpace</source>
        <translation>Not enough disk space</translation>
    </message>
    <message>
        <source>CaptureFailed</source>
        <translation>Capture failed</translation>
    </message>
</context>
<context>
    <name>InfraredDiagramClass</name>
    <message>
        <source>InfraredDiagram</source>
        <translation>Thermal picture</translation>
    </message>
</context>
<context>
    <name>AdvancedSequenceChart</name>
    <message>
        <source>Export temperature characteristic values Msg</source>
        <translation>Export the curves shown</translation>
    </message>
    <message>
        <source>TemperatureProfileCouzbXimjf</source>
        <translation>Temperature curves</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>publicchartwork::AdvancedSequenceChart</name>
    <message>
        <source>Zoominyicqcthb</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Zoomoutiuyfwlna</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>TheHighTemperatureuIEkCsoA</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>TheLowTemperatureDHmGCtpx</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>TheAverageTemperatureLrWRIyq</source>
        <translation>Average</translation>
    </message>
</context>
<context>
    <name>publicchartwork::VideoPlayChart</name>
    <message>
        <source>AHbBcAzq</source>
        <translation>Temperature (%1)</translation>
    </message>
</context>
<context>
    <name>Tarvik::TabWindow</name>
    <message>
        <source>DragUpAndDownHereToHaSZwlLaD</source>
        <translation>Drag up or down here to place the panel</translation>
    </message>
    <message>
        <source>DragItHereAndHoldItThwlMSOUc</source>
        <translation>Drag the panel here and hold it to dock it</translation>
    </message>
</context>
<context>
    <name>DeviceMoreInfoTip</name>
    <message>
        <source>DeviceMoreInfoTip</source>
        <translation>Device information</translation>
    </message>
    <message>
        <source>TheSerialNumberuFqfkekG</source>
        <translation>Serial number:</translation>
    </message>
    <message>
        <source>InstrumentModelgIjAkWrhgo</source>
        <translation>Instrument model:</translation>
    </message>
</context>
<context>
    <name>Tarvik::TempMartixInfoCache</name>
    <message>
        <source>Temperature unitsName</source>
        <translation>Temperature unit</translation>
    </message>
    <message>
        <source>CentigradeName</source>
        <translation>Celsius</translation>
    </message>
    <message>
        <source>degree KelvinName</source>
        <translation>Kelvin</translation>
    </message>
    <message>
        <source>Fahrenheit degreeName</source>
        <translation>Fahrenheit</translation>
    </message>
    <message>
        <source>RuleName</source>
        <translation>Rule</translation>
    </message>
    <message>
        <source>freeze frame</source>
        <translation>frozen frame</translation>
    </message>
</context>
<context>
    <name>SelecColorDialog</name>
    <message>
        <source>SelecColorDialog</source>
        <translation>Rule colours</translation>
    </message>
    <message>
        <source>DefaultColorName</source>
        <translation>Rule colour</translation>
    </message>
    <message>
        <source>TheAlarmColorzPhhsHvcS</source>
        <translation>Alarm colour</translation>
    </message>
</context>
<context>
    <name>Tarvik::SelecColorDialog</name>
    <message>
        <source>MeasurementColorName</source>
        <translation>Rule colours</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>UndoMerge</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Tarvik::TempRuleDisplayTableModel</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>BKvSIaxQszNcmxCtfJ</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>QIZEhxibNRaGfLpRe</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>ZdYeZEGPIxoeKEJNMQ</source>
        <translation>Average</translation>
    </message>
    <message>
        <source>TheCenterTemperaturevJBUNslD</source>
        <translation>Centre</translation>
    </message>
</context>
<context>
    <name>RuleSettingDialog</name>
    <message>
        <source>RuleSettingDialog</source>
        <translation>Rule settings</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>ThatDontOFfSINkmaD</source>
        <translation>Phase</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>TemperatureMeasurementRange</source>
        <translation>Temp. range</translation>
    </message>
    <message>
        <source>Emissivity</source>
        <translation>Emissivity</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>ReflectingTheTemperaLWgPJKU</source>
        <translation>Reflected temp.</translation>
    </message>
    <message>
        <source>TheEnvironmentTemperCOFDvJQz</source>
        <translation>Ambient temp.</translation>
    </message>
    <message>
        <source>Humidity</source>
        <translation>Humidity</translation>
    </message>
    <message>
        <source>AlarmType</source>
        <translation>Alarm type</translation>
    </message>
    <message>
        <source>AlarmThreshold</source>
        <translation>Alarm threshold</translation>
    </message>
    <message>
        <source>InputRange%%NPDleOhplGiJyHVw</source>
        <translation>Input range: %1 to %2</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>APersonsSkinypFkldYbZe</source>
        <translation>Human skin</translation>
    </message>
    <message>
        <source>PrintedCircuitBoardBkTTzTHVdx</source>
        <translation>Printed circuit board</translation>
    </message>
    <message>
        <source>CementConcretevWIUfTGBN</source>
        <translation>Concrete</translation>
    </message>
    <message>
        <source>CeramicHhcEkXBsWa</source>
        <translation>Ceramic</translation>
    </message>
    <message>
        <source>RubberfAgEXfxFnz</source>
        <translation>Rubber</translation>
    </message>
    <message>
        <source>ThePaintiHHnCjPyzt</source>
        <translation>Paint</translation>
    </message>
    <message>
        <source>WoodiBdlJiDiD</source>
        <translation>Wood</translation>
    </message>
    <message>
        <source>AsphaltkQqmrVvBCq</source>
        <translation>Asphalt</translation>
    </message>
    <message>
        <source>BrickwLTuPBWXCL</source>
        <translation>Brick</translation>
    </message>
    <message>
        <source>SandQFdgEzjxWh</source>
        <translation>Sand</translation>
    </message>
    <message>
        <source>SoilyNfMfFRxPX</source>
        <translation>Soil</translation>
    </message>
    <message>
        <source>CottonFabricyOzXmMqdWf</source>
        <translation>Cotton fabric</translation>
    </message>
    <message>
        <source>CardboardDHIwrFgmWi</source>
        <translation>Cardboard</translation>
    </message>
    <message>
        <source>BlankSheetOfPaperqqQORERXAn</source>
        <translation>Blank paper</translation>
    </message>
    <message>
        <source>Sui</source>
        <translation>Water</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>HighTemperatureIsGreaterThanThe</source>
        <translation>Maximum above the threshold</translation>
    </message>
    <message>
        <source>HighTemperatureIsLessThan</source>
        <translation>Maximum below the threshold</translation>
    </message>
    <message>
        <source>LowTemperatureIsGreaterThanThe</source>
        <translation>Minimum above the threshold</translation>
    </message>
    <message>
        <source>LowTemperatureIsLessThan</source>
        <translation>Minimum below the threshold</translation>
    </message>
    <message>
        <source>AverageTemperatureIstCfHLOLq</source>
        <translation>Average above the threshold</translation>
    </message>
    <message>
        <source>AverageTemperatureIsSfBbvhDO</source>
        <translation>Average below the threshold</translation>
    </message>
    <message>
        <source>CannotBeEmpty</source>
        <translation>This field cannot be empty</translation>
    </message>
    <message>
        <source>IllegalSpace5OHVM57N</source>
        <translation>The name cannot be only spaces</translation>
    </message>
    <message>
        <source>TheTemperatureRuleNazDeKgNn</source>
        <translation>Another rule already has this name</translation>
    </message>
    <message>
        <source>ParameterOutOfRange</source>
        <translation>The value is out of range</translation>
    </message>
    <message>
        <source>ThecurrentdevicesMsg</source>
        <translation>The rules of this picture can use at most %1 phases</translation>
    </message>
</context>
<context>
    <name>Tarvik::RuleSettingDialog</name>
    <message>
        <source>DYhmjMhVaIilsJMOG</source>
        <translation>Rule settings</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>UndoMerge</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Tarvik::PicSuperpositionSettingItem</name>
    <message>
        <source>Choose -- pictureName</source>
        <translation>Superposition</translation>
    </message>
</context>
<context>
    <name>PicSuperpositionSettingWidget</name>
    <message>
        <source>PicSuperpositionSettingWidget</source>
        <translation>Superposition</translation>
    </message>
    <message>
        <source>The information addsName</source>
        <translation>Superposed information</translation>
    </message>
    <message>
        <source>InfoOfMeasuredItemName</source>
        <translation>Shot parameters</translation>
    </message>
    <message>
        <source>TemperatureMeasuremeFHfJgxHq</source>
        <translation>Measurement rules</translation>
    </message>
    <message>
        <source>OtherInfoName</source>
        <translation>Other information</translation>
    </message>
    <message>
        <source>Emissivity</source>
        <translation>Emissivity</translation>
    </message>
    <message>
        <source>TemperatureMeasuringKTWOLjCh</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>ambient temperatureName</source>
        <translation>Ambient temperature</translation>
    </message>
    <message>
        <source>The rule nameName</source>
        <translation>Rule name</translation>
    </message>
    <message>
        <source>Weaving the temperatName</source>
        <translation>Rule temperatures</translation>
    </message>
    <message>
        <source>PseudoColorBarPNcrBkzPFZ</source>
        <translation>Palette bar</translation>
    </message>
    <message>
        <source>TheLogoDdNvwqItqY</source>
        <translation>Logo</translation>
    </message>
    <message>
        <source>ShootingTimemNWeGOCiNp</source>
        <translation>Shooting time</translation>
    </message>
</context>
<context>
    <name>Tarvik::PicSuperpositionSettingDialog</name>
    <message>
        <source>PicSuperpositionSettingDialog</source>
        <translation>Superposition</translation>
    </message>
    <message>
        <source>SuperpositionSettingName</source>
        <translation>Superposition settings</translation>
    </message>
    <message>
        <source>The information addsName</source>
        <translation>Superposed information</translation>
    </message>
    <message>
        <source>InfoOfMeasuredItemName</source>
        <translation>Shot parameters</translation>
    </message>
    <message>
        <source>Emissivity</source>
        <translation>Emissivity</translation>
    </message>
    <message>
        <source>TemperatureMeasuringKTWOLjCh</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>ambient temperatureName</source>
        <translation>Ambient temperature</translation>
    </message>
    <message>
        <source>TemperatureMeasuremeFHfJgxHq</source>
        <translation>Measurement rules</translation>
    </message>
    <message>
        <source>RuleName</source>
        <translation>Rule name</translation>
    </message>
    <message>
        <source>TemperatureMeasuremelqprMMLr</source>
        <translation>Rule temperatures</translation>
    </message>
    <message>
        <source>OtherInfoName</source>
        <translation>Other information</translation>
    </message>
    <message>
        <source>PseudoColorBarPNcrBkzPFZ</source>
        <translation>Palette bar</translation>
    </message>
    <message>
        <source>TheLogoDdNvwqItqY</source>
        <translation>Logo</translation>
    </message>
    <message>
        <source>ShootingTimemNWeGOCiNp</source>
        <translation>Shooting time</translation>
    </message>
    <message>
        <source>PreviewIRIEBBQwAcbmGwE</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>UndoMerge</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>SetDisplayDialog</name>
    <message>
        <source>SetDisplayDialog</source>
        <translation>Display settings</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>RulesOfTheInformation</source>
        <translation>Rules</translation>
    </message>
    <message>
        <source>TemperatureDifferencName</source>
        <translation>Differences</translation>
    </message>
</context>
<context>
    <name>Tarvik::SetDisplayDialog</name>
    <message>
        <source>The Temp. informatioName</source>
        <translation>Temperature information</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>UndoMerge</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>RulesOfTheInformation</source>
        <translation>Rules</translation>
    </message>
    <message>
        <source>TheUpperLeftCorner</source>
        <translation>Upper-left corner</translation>
    </message>
    <message>
        <source>AlongRuleDisplayugxEGOiYoFSQ</source>
        <translation>Along each rule</translation>
    </message>
</context>
<context>
    <name>SettingDialog</name>
    <message>
        <source>SettingDialog</source>
        <translation>Settings</translation>
    </message>
</context>
<context>
    <name>Tarvik::SettingDialog</name>
    <message>
        <source>SetButton</source>
        <translation>Settings</translation>
    </message>
</context>
<context>
    <name>VersionSettingWidget</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>VersionNumber</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Photo parsing the keName</source>
        <translation>Picture library</translation>
    </message>
    <message>
        <source>Thermonuclear versioName</source>
        <translation>Temperature library</translation>
    </message>
    <message>
        <source>The kernel version oName</source>
        <translation>Image processing library</translation>
    </message>
    <message>
        <source>ISR versionName2</source>
        <translation>Super-resolution</translation>
    </message>
    <message>
        <source>OpenSourceLicense</source>
        <translation>Open-source licences</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>Details</translation>
    </message>
</context>
<context>
    <name>Tarvik::VersionSettingWidget</name>
    <message>
        <source>©CopyrightNoticeText</source>
        <translation>© The CalidrexAnalyzer developers. CalidrexAnalyzer uses open-source libraries under their own licences; their texts are in the folder that Details opens.</translation>
    </message>
    <message>
        <source>PromptU8IQO549</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>OpeningTheOpenSourceZtrbPwwO</source>
        <translation>The folder of open-source licences could not be opened.</translation>
    </message>
</context>
<context>
    <name>FeedbackDialog</name>
    <message>
        <source>DearUserstbxzVCnShbAVtNDf</source>
        <translation>Dear user,</translation>
    </message>
    <message>
        <source>ImSorryForTheTroubleORMEhkpw</source>
        <translation>We are sorry for the trouble. Please tell us what happened, so that we can help you and improve CalidrexAnalyzer.</translation>
    </message>
    <message>
        <source>FeedbackChannelsBaiBzkeZEHJE</source>
        <translation>Send your feedback through our contact page:</translation>
    </message>
</context>
<context>
    <name>Tarvik::FeedbackDialog</name>
    <message>
        <source>FeedbackhiicnNpIpOiwscvV</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>ScanleewlmQNam</source>
        <translation>Scan the code to send your feedback:</translation>
    </message>
</context>
<context>
    <name>AdvancedEditDialog</name>
    <message>
        <source>TheImageToAdjust</source>
        <translation>Image adjustment</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>SharpeningCoefficienKslkxUC</source>
        <translation>Sharpening</translation>
    </message>
    <message>
        <source>ImageEnhancement</source>
        <translation>Image enhancement</translation>
    </message>
    <message>
        <source>DigitalNoiseReduction</source>
        <translation>Digital noise reduction</translation>
    </message>
    <message>
        <source>NoiseReductionLevel</source>
        <translation>Noise reduction level</translation>
    </message>
</context>
<context>
    <name>AdjustFusionDialog</name>
    <message>
        <source>PDopVReWZYdrvVBTv</source>
        <translation>Fusion alignment</translation>
    </message>
    <message>
        <source>AdjustVisibleImagesYysTPxkDp</source>
        <translation>Adjust the visible picture</translation>
    </message>
    <message>
        <source>TheZoomBonogHti</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Zoominyicqcthb</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Zoomoutiuyfwlna</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>MoveUp</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>MoveLeft</source>
        <translation>Move left</translation>
    </message>
    <message>
        <source>MoveRight</source>
        <translation>Move right</translation>
    </message>
    <message>
        <source>MoveDown</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>RestoreTheDefaultFIA896K7</source>
        <translation>Restore default</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>UndoMerge</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ParameterOutOfRange</source>
        <translation>The alignment is out of range</translation>
    </message>
    <message>
        <source>FusionAlignmentNotStoredMsg</source>
        <translation>The alignment is applied to this picture, but it could not be saved for the camera.</translation>
    </message>
</context>
<context>
    <name>Tarvik::AdjustFusionDialog</name>
    <message>
        <source>PDopVReWZYdrvVBTv</source>
        <translation>Fusion alignment</translation>
    </message>
    <message>
        <source>AdjustVisibleImagesYysTPxkDp</source>
        <translation>Adjust the visible picture</translation>
    </message>
    <message>
        <source>TheZoomBonogHti</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Zoominyicqcthb</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Zoomoutiuyfwlna</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>MoveUp</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>MoveLeft</source>
        <translation>Move left</translation>
    </message>
    <message>
        <source>MoveRight</source>
        <translation>Move right</translation>
    </message>
    <message>
        <source>MoveDown</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>RestoreTheDefaultFIA896K7</source>
        <translation>Restore default</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>UndoMerge</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ParameterOutOfRange</source>
        <translation>The alignment is out of range</translation>
    </message>
    <message>
        <source>FusionAlignmentNotStoredMsg</source>
        <translation>The alignment is applied to this picture, but it could not be saved for the camera.</translation>
    </message>
</context>
<context>
    <name>Tarvik::AdvancedEditDialog</name>
    <message>
        <source>SeniorEditornOlyJLpXlj</source>
        <translation>Advanced edit</translation>
    </message>
    <message>
        <source>NormalMode</source>
        <translation>Normal mode</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>UndoMerge</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>PreviewIRIEBBQwAcbmGwE</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>RestoreTheDefaultFIA896K7</source>
        <translation>Restore defaults</translation>
    </message>
</context>
<context>
    <name>Tarvik::DiagnosisLevels</name>
    <message>
        <source>DPMFdIVQSpVaXwllsz</source>
        <translation>Not diagnosed</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>EmergencyDefectsfovnmUGIeZ</source>
        <translation>Emergency defect</translation>
    </message>
    <message>
        <source>ToBeDeterminedCyIYoMsUWu</source>
        <translation>To be determined</translation>
    </message>
    <message>
        <source>GeneralDefectsGVRSzKRiok</source>
        <translation>General defect</translation>
    </message>
    <message>
        <source>SeriousDefectHyrpkQThWC</source>
        <translation>Serious defect</translation>
    </message>
</context>
<context>
    <name>Tarvik::ReDiagnoseMismatchedWidget</name>
    <message>
        <source>GMAjWHqlxCDhygvTM</source>
        <translation>The diagnosis of the camera and of this program differ</translation>
    </message>
    <message>
        <source>ZOBoeiDcXIgsndLx</source>
        <translation>Camera diagnosis</translation>
    </message>
    <message>
        <source>TheClientdqvFEszC</source>
        <translation>Program diagnosis</translation>
    </message>
    <message>
        <source>NVyegrVlmSTyHXdLRI</source>
        <translation>choose the result to keep</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TempDiffDialog</name>
    <message>
        <source>TempDiffDialog</source>
        <translation>Temperature difference</translation>
    </message>
    <message>
        <source>TemperatureSelectionRzViXVsB</source>
        <translation>Temperatures</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Result</translation>
    </message>
</context>
<context>
    <name>Tarvik::TempDiffDialog</name>
    <message>
        <source>ConfigureTheTemperatKADzisWD</source>
        <translation>Configure the temperature difference</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>UndoMerge</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ConstantSgRYQOLwrB</source>
        <translation>Constant</translation>
    </message>
    <message>
        <source>BKvSIaxQszNcmxCtfJ</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>QIZEhxibNRaGfLpRe</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>ZdYeZEGPIxoeKEJNMQ</source>
        <translation>Average</translation>
    </message>
    <message>
        <source>TheCenterTemperaturevJBUNslD</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>IllegalSpace5OHVM57N</source>
        <translation>The name cannot be only spaces</translation>
    </message>
    <message>
        <source>NameAlreadyExists</source>
        <translation>The name already exists</translation>
    </message>
    <message>
        <source>ConstantOutsideRange%1%2Msg</source>
        <translation>The constant is outside the camera&apos;s range, %1 to %2.</translation>
    </message>
</context>
<context>
    <name>WorkWidget</name>
    <message>
        <source>WorkWidget</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>PreviousButton</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>NextButton</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>PhaseContrastButton</source>
        <translation>Compare</translation>
    </message>
</context>
<context>
    <name>Tarvik::WorkWidget</name>
    <message>
        <source>DeleteRulesyooPclxJDZ</source>
        <translation>Delete rules</translation>
    </message>
    <message>
        <source>DYhmjMhVaIilsJMOG</source>
        <translation>Rule settings</translation>
    </message>
    <message>
        <source>ImageAreaEnhancement</source>
        <translation>Image area enhancement</translation>
    </message>
    <message>
        <source>DerivedTemperatureMaCVqxhyJt</source>
        <translation>Export temperature matrix</translation>
    </message>
    <message>
        <source>DeletingTemperatureDRklrqWmc</source>
        <translation>Delete temperature difference</translation>
    </message>
    <message>
        <source>EditTemperatureDiffexRwShZCE</source>
        <translation>Edit temperature difference</translation>
    </message>
    <message>
        <source>GlobalRulePropertynTHuhGzCoq</source>
        <translation>Global rule settings</translation>
    </message>
    <message>
        <source>ClearRulesDeQkUYcvYe</source>
        <translation>Clear rules</translation>
    </message>
    <message>
        <source>UnabletocomparenMsg</source>
        <translation>Unable to compare: no picture of the group has rules of a phase.</translation>
    </message>
</context>
<context>
    <name>Tarvik::QCompareDialog</name>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>ComparisonResultsName</source>
        <translation>Phase comparison</translation>
    </message>
    <message>
        <source>DPMFdIVQSpVaXwllsz</source>
        <translation>Not diagnosed</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>EmergencyDefectsfovnmUGIeZ</source>
        <translation>Emergency defect</translation>
    </message>
    <message>
        <source>ToBeDeterminedCyIYoMsUWu</source>
        <translation>To be determined</translation>
    </message>
    <message>
        <source>GeneralDefectsGVRSzKRiok</source>
        <translation>General defect</translation>
    </message>
    <message>
        <source>SeriousDefectHyrpkQThWC</source>
        <translation>Serious defect</translation>
    </message>
</context>
<context>
    <name>QCompareDialog</name>
    <message>
        <source>showPictrueName</source>
        <translation>Show pictures:</translation>
    </message>
    <message>
        <source>ThermalImaging</source>
        <translation>Thermal</translation>
    </message>
    <message>
        <source>VisibleLight</source>
        <translation>Visible light</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>TheNameOfTheMeasurin</source>
        <translation>Measuring point</translation>
    </message>
    <message>
        <source>TheEnvironmentTemperCOFDvJQz</source>
        <translation>Ambient temperature</translation>
    </message>
    <message>
        <source>EnvironmentalHumiditTnAZdyfF</source>
        <translation>Relative humidity</translation>
    </message>
    <message>
        <source>TheDiagnosisOrBwMcWbz</source>
        <translation>Diagnosis</translation>
    </message>
    <message>
        <source>TemperatureMeasuringKTWOLjCh</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>Emissivity</source>
        <translation>Emissivity</translation>
    </message>
</context>
<context>
    <name>PIPDialog</name>
    <message>
        <source>RigningName</source>
        <translation>Window adjustment</translation>
    </message>
    <message>
        <source>PassthecursortotName</source>
        <translation>Place the thermal window over the visible picture: drag it with the mouse, or drag its edges and corners to resize it.</translation>
    </message>
    <message>
        <source>StandmoveName</source>
        <translation>Fine adjustment</translation>
    </message>
    <message>
        <source>Modern1paintingName</source>
        <translation>1. Drag the window to move it over the picture.</translation>
    </message>
    <message>
        <source>Modern2finetunedMsg</source>
        <translation>2. Drag an edge or a corner to resize the window.</translation>
    </message>
    <message>
        <source>ModernnumberthreeMsg</source>
        <translation>3. Use the buttons or the arrow keys to move it by one pixel.</translation>
    </message>
    <message>
        <source>MoveUp</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>MoveLeft</source>
        <translation>Move left</translation>
    </message>
    <message>
        <source>MoveRight</source>
        <translation>Move right</translation>
    </message>
    <message>
        <source>MoveDown</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>RestoreTheDefaultFIA896K7</source>
        <translation>Default</translation>
    </message>
</context>
<context>
    <name>Tarvik::PIPDialog</name>
    <message>
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>UndoMerge</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Technology adjustmenName</source>
        <translation>Picture in picture</translation>
    </message>
</context>
<context>
    <name>WorkAreaWidgetClass</name>
    <message>
        <source>WorkAreaWidget</source>
        <translation>Picture analysis</translation>
    </message>
</context>
<context>
    <name>Tarvik::WorkAreaWidget</name>
    <message>
        <source>GlobalRulePropertynTHuhGzCoq</source>
        <translation>Global rule settings</translation>
    </message>
    <message>
        <source>OpenFolder</source>
        <translation>Open folder</translation>
    </message>
    <message>
        <source>Caution</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>DoYouWantToSaveYourCQFFlwqKq</source>
        <translation>Do you want to save your changes to the picture before it is removed?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>UndoMerge</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>TheSizeOfTheOriginaltmscAskw</source>
        <translation>The size of the original picture will change. Do you want to continue?</translation>
    </message>
    <message>
        <source>FailureRRQXzfopMPoYkZmm</source>
        <translation>Applying the image settings failed</translation>
    </message>
    <message>
        <source>ApplyImageSettingsName</source>
        <translation>Apply image settings to all</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>finished</translation>
    </message>
    <message>
        <source>NumberOfFailures</source>
        <translation>failures</translation>
    </message>
</context>
<context>
    <name>Tarvik::TakedMaterialAnalyzControl</name>
    <message>
        <source>Diagnose result:Name</source>
        <translation>Diagnosis result: </translation>
    </message>
    <message>
        <source>Unit:Name</source>
        <translation>Unit:</translation>
    </message>
    <message>
        <source>Emergency:Name</source>
        <translation>Emergency: </translation>
    </message>
    <message>
        <source>Severe:Name</source>
        <translation>Severe: </translation>
    </message>
    <message>
        <source>General:Name</source>
        <translation>General: </translation>
    </message>
    <message>
        <source>DPMFdIVQSpVaXwllsz</source>
        <translation>Not diagnosed</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>EmergencyDefectsfovnmUGIeZ</source>
        <translation>Emergency defect</translation>
    </message>
    <message>
        <source>ToBeDeterminedCyIYoMsUWu</source>
        <translation>To be determined</translation>
    </message>
    <message>
        <source>GeneralDefectsGVRSzKRiok</source>
        <translation>General defect</translation>
    </message>
    <message>
        <source>SeriousDefectHyrpkQThWC</source>
        <translation>Serious defect</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unknown</translation>
    </message>
</context>
<context>
    <name>Tarvik::TransferTextMark</name>
    <message>
        <source>Diagnose result:Name</source>
        <translation>Diagnosis result:</translation>
    </message>
    <message>
        <source>Unit:Name</source>
        <translation>Unit:</translation>
    </message>
    <message>
        <source>Emergency:Name</source>
        <translation>Emergency:</translation>
    </message>
    <message>
        <source>Severe:Name</source>
        <translation>Severe:</translation>
    </message>
    <message>
        <source>General:Name</source>
        <translation>General:</translation>
    </message>
    <message>
        <source>ManualName</source>
        <translation>Diagnosed by hand</translation>
    </message>
    <message>
        <source>DPMFdIVQSpVaXwllsz</source>
        <translation>Not diagnosed</translation>
    </message>
    <message>
        <source>ToBeDeterminedCyIYoMsUWu</source>
        <translation>To be determined</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>GeneralDefectsGVRSzKRiok</source>
        <translation>General defect</translation>
    </message>
    <message>
        <source>SeriousDefectHyrpkQThWC</source>
        <translation>Serious defect</translation>
    </message>
    <message>
        <source>EmergencyDefectsfovnmUGIeZ</source>
        <translation>Emergency defect</translation>
    </message>
    <message>
        <source>CIquFpdCl</source>
        <translation>Celsius</translation>
    </message>
    <message>
        <source>DegreesFahrenheitlIhrczCprZa</source>
        <translation>Fahrenheit</translation>
    </message>
    <message>
        <source>KelvinKIVkWAcJKgFbyePT</source>
        <translation>Kelvin</translation>
    </message>
    <message>
        <source>InPhaseTempDifName</source>
        <translation>In-phase temperature difference</translation>
    </message>
    <message>
        <source>InPhaseTempRelatDifName</source>
        <translation>In-phase relative temperature difference</translation>
    </message>
    <message>
        <source>DifPhaseTempDifName</source>
        <translation>Interphase temperature difference</translation>
    </message>
    <message>
        <source>DifPhaseTempRelatDifName</source>
        <translation>Interphase relative temperature difference</translation>
    </message>
    <message>
        <source>TheHighTemperatureUJTTMQCHkZ</source>
        <translation>Highest temperature</translation>
    </message>
</context>
<context>
    <name>TakedMaterialAnalyzControl</name>
    <message>
        <source>Diagnose result:Name</source>
        <translation>Diagnosis result: </translation>
    </message>
    <message>
        <source>Unit:Name</source>
        <translation>Unit:</translation>
    </message>
    <message>
        <source>Emergency:Name</source>
        <translation>Emergency: </translation>
    </message>
    <message>
        <source>Severe:Name</source>
        <translation>Severe: </translation>
    </message>
    <message>
        <source>General:Name</source>
        <translation>General: </translation>
    </message>
    <message>
        <source>DPMFdIVQSpVaXwllsz</source>
        <translation>Not diagnosed</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>EmergencyDefectsfovnmUGIeZ</source>
        <translation>Emergency defect</translation>
    </message>
    <message>
        <source>ToBeDeterminedCyIYoMsUWu</source>
        <translation>To be determined</translation>
    </message>
    <message>
        <source>GeneralDefectsGVRSzKRiok</source>
        <translation>General defect</translation>
    </message>
    <message>
        <source>SeriousDefectHyrpkQThWC</source>
        <translation>Serious defect</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unknown</translation>
    </message>
</context>
<context>
    <name>TransferTextMark</name>
    <message>
        <source>Diagnose result:Name</source>
        <translation>Diagnosis result:</translation>
    </message>
    <message>
        <source>Unit:Name</source>
        <translation>Unit:</translation>
    </message>
    <message>
        <source>Emergency:Name</source>
        <translation>Emergency:</translation>
    </message>
    <message>
        <source>Severe:Name</source>
        <translation>Severe:</translation>
    </message>
    <message>
        <source>General:Name</source>
        <translation>General:</translation>
    </message>
    <message>
        <source>ManualName</source>
        <translation>Diagnosed by hand</translation>
    </message>
    <message>
        <source>DPMFdIVQSpVaXwllsz</source>
        <translation>Not diagnosed</translation>
    </message>
    <message>
        <source>ToBeDeterminedCyIYoMsUWu</source>
        <translation>To be determined</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>GeneralDefectsGVRSzKRiok</source>
        <translation>General defect</translation>
    </message>
    <message>
        <source>SeriousDefectHyrpkQThWC</source>
        <translation>Serious defect</translation>
    </message>
    <message>
        <source>EmergencyDefectsfovnmUGIeZ</source>
        <translation>Emergency defect</translation>
    </message>
    <message>
        <source>CIquFpdCl</source>
        <translation>Celsius</translation>
    </message>
    <message>
        <source>DegreesFahrenheitlIhrczCprZa</source>
        <translation>Fahrenheit</translation>
    </message>
    <message>
        <source>KelvinKIVkWAcJKgFbyePT</source>
        <translation>Kelvin</translation>
    </message>
    <message>
        <source>InPhaseTempDifName</source>
        <translation>In-phase temperature difference</translation>
    </message>
    <message>
        <source>InPhaseTempRelatDifName</source>
        <translation>In-phase relative temperature difference</translation>
    </message>
    <message>
        <source>DifPhaseTempDifName</source>
        <translation>Interphase temperature difference</translation>
    </message>
    <message>
        <source>DifPhaseTempRelatDifName</source>
        <translation>Interphase relative temperature difference</translation>
    </message>
    <message>
        <source>TheHighTemperatureUJTTMQCHkZ</source>
        <translation>Highest temperature</translation>
    </message>
</context>
<context>
    <name>Tarvik::CollectionDelegate</name>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>SOWyhvdKINcvnmHUcG</source>
        <translation>A collection with this name already exists. Use the name &quot;%1&quot; instead?</translation>
    </message>
    <message>
        <source>ConfirmVRJ8P15E</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>UndoMerge</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Tarvik::CustomDialog</name>
    <message>
        <source>New collectorfoldButton</source>
        <translation>New collection</translation>
    </message>
    <message>
        <source>Please choose a collMsg</source>
        <translation>Please choose a collection</translation>
    </message>
    <message>
        <source>NumberOfSelectedMatettqhtieq</source>
        <translation>Materials in the collection: %1</translation>
    </message>
    <message>
        <source>CollectionNameHeader</source>
        <translation>Collection</translation>
    </message>
    <message>
        <source>MaterialCountHeader</source>
        <translation>Materials</translation>
    </message>
    <message>
        <source>CreationTimeHeader</source>
        <translation>Created</translation>
    </message>
    <message>
        <source>ConfirmVRJ8P15E</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>UndoMerge</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Tarvik::FilterStateWidget</name>
    <message>
        <source>FilterStateWidget</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>TheTimeIntervalPKgRyuemF</source>
        <translation>Time interval</translation>
    </message>
    <message>
        <source>mateName</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>TheTextRemarksMRIZhdaCec</source>
        <translation>Text remarks</translation>
    </message>
    <message>
        <source>InstrumentModelgIjAkWrhgo</source>
        <translation>Instrument model</translation>
    </message>
    <message>
        <source>TheassetnumberName</source>
        <translation>Asset number</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>All</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Grey</source>
        <translation>Grey</translation>
    </message>
    <message>
        <source>None</source>
        <translation>None</translation>
    </message>
</context>
<context>
    <name>Tarvik::AnnotationWidget</name>
    <message>
        <source>All</source>
        <translation>All</translation>
    </message>
    <message>
        <source>ThereIsNoCommentFlAreIyjgF</source>
        <translation>No remarks</translation>
    </message>
    <message>
        <source>HaveCommentsRezhoUMIdR</source>
        <translation>With remarks</translation>
    </message>
    <message>
        <source>EnterTheFuzzySearchKBDvEVZNN</source>
        <translation>Enter a text to search the remarks</translation>
    </message>
</context>
<context>
    <name>Tarvik::CreateMaterialLibDlg</name>
    <message>
        <source>Please create a collName</source>
        <translation>Please create a material library</translation>
    </message>
    <message>
        <source>QuicklyGeneratesACopmegIYLXc</source>
        <translation>%1 keeps a copy of your pictures in its material library, so that %2 can find, sort and analyse them quickly.</translation>
    </message>
    <message>
        <source>PleasechoosetheloMsg</source>
        <translation>Please choose the location of the material library.</translation>
    </message>
    <message>
        <source>LocationSLYKJQ8Q</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>NotselectingaCdiMsg</source>
        <translation>Choose an empty folder or a folder that does not exist yet</translation>
    </message>
    <message>
        <source>DetermineYTtNUlSLQD</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>ThePathIsInvalid</source>
        <translation>The path is invalid.</translation>
    </message>
    <message>
        <source>TheNewMaterialLibrarqjdvNcjR</source>
        <translation>The folder of a new material library must be empty.</translation>
    </message>
    <message>
        <source>LibraryFolderCannotBeCreated</source>
        <translation>The library folder cannot be created here.</translation>
    </message>
</context>
<context>
    <name>Tarvik::MaterialLibInfoDlg</name>
    <message>
        <source>CreationTimedniEGhIl</source>
        <translation>Created:</translation>
    </message>
    <message>
        <source>ModifyTheTimeHkkjmLmZH</source>
        <translation>Modified:</translation>
    </message>
    <message>
        <source>TheGalleryCapacityhmJCzWpyVN</source>
        <translation>Capacity:</translation>
    </message>
    <message>
        <source>TheCurrentNumberOfaLVMKxPpyT</source>
        <translation>Current number:</translation>
    </message>
    <message>
        <source>BasicInformation</source>
        <translation>Basic information</translation>
    </message>
    <message>
        <source>ConfirmVRJ8P15E</source>
        <translation>Confirm</translation>
    </message>
</context>
<context>
    <name>Tarvik::LeadModeDlg</name>
    <message>
        <source>Confidence Pool ImpoMsg</source>
        <translation>Material library import</translation>
    </message>
    <message>
        <source>Please choose how toMsg</source>
        <translation>Please choose how pictures are imported:</translation>
    </message>
    <message>
        <source>Please choose the waName</source>
        <translation>Please choose how videos are imported:</translation>
    </message>
    <message>
        <source>CopycopymodeButton</source>
        <translation>Copy: the pictures are copied into the library folder</translation>
    </message>
    <message>
        <source>cutmodeButton</source>
        <translation>Cut: the pictures are moved into the library folder</translation>
    </message>
    <message>
        <source>IndeximportmodeButton</source>
        <translation>Index: the pictures stay where they are</translation>
    </message>
    <message>
        <source>Step: How to import Msg</source>
        <translation>You can change the import mode later in the settings.</translation>
    </message>
    <message>
        <source>PreviousStep</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>ConfirmEBjopEoo</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>NextStep</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>CancelButton</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Tarvik::AllCollectionRename</name>
    <message>
        <source>Rename</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>ConfirmVRJ8P15E</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>UndoMerge</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>NameCanNotBeEmpty</source>
        <translation>The name cannot be empty.</translation>
    </message>
    <message>
        <source>TheNameAlreadyExists</source>
        <translation>The name already exists.</translation>
    </message>
    <message>
        <source>RenameFailedjTPJxaxxtS</source>
        <translation>Renaming failed.</translation>
    </message>
</context>
<context>
    <name>Tarvik::RenameDialog</name>
    <message>
        <source>NamePrefixtPTXGFVfzW</source>
        <translation>Name prefix</translation>
    </message>
    <message>
        <source>TheFactoryhQBDlWiwkD</source>
        <translation>Factory</translation>
    </message>
    <message>
        <source>NameStartSuffixBDztRnyqET</source>
        <translation>First suffix</translation>
    </message>
    <message>
        <source>ExampleFactoryPpragkoEEG</source>
        <translation>Example: Factory001, Factory002, ...</translation>
    </message>
    <message>
        <source>RenamingOfMaterialmcbOQrSfnJ</source>
        <translation>Rename materials</translation>
    </message>
    <message>
        <source>ConfirmVRJ8P15E</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>UndoMerge</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Tarvik::LocalFileView</name>
    <message>
        <source>LocalFileView</source>
        <translation>Local files</translation>
    </message>
    <message>
        <source>TheFolderIsEmptyDpaAiDuQu</source>
        <translation>This folder holds no pictures</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>TheDateOf</source>
        <translation>Date modified</translation>
    </message>
    <message>
        <source>FolderCannotBeRead</source>
        <translation>This folder cannot be read</translation>
    </message>
</context>
<context>
    <name>Tarvik::ViewWidget</name>
    <message>
        <source>MaterialNameNotSaved%1Why%2Msg</source>
        <translation>The new name %1 was not saved: %2. The picture keeps its name.</translation>
    </message>
    <message>
        <source>TheLibraryRefusedTheChangeMsg</source>
        <translation>the material library refused the change</translation>
    </message>
    <message>
        <source>NoPicturesInViewHint</source>
        <translation>No pictures to show here. Add pictures to this collection from the library or from local files, or change the filter.</translation>
    </message>
    <message>
        <source>InTheLoad</source>
        <translation>Loading...</translation>
    </message>
    <message>
        <source>OnlyPreviewsAreSuppoASOaVpBI</source>
        <translation>Previews are shown for at most %1 pictures</translation>
    </message>
    <message>
        <source>DZJTRPgNuGhmHIFNvw</source>
        <translation>This name is already in use. Rename the material to </translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>UndoMerge</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>MaterialNameInvalidMsg</source>
        <translation>This name cannot be used. A name must not be empty, &quot;.&quot; or &quot;..&quot;, must not contain &quot;/&quot; and must be at most 255 bytes long.</translation>
    </message>
    <message>
        <source>MaterialRenameFailedMsg</source>
        <translation>The material could not be renamed. Its name is unchanged.</translation>
    </message>
    <message>
        <source>Ineffective materialName</source>
        <translation>Invalid material</translation>
    </message>
    <message>
        <source>ElectricHeatMapMWjFjLDOX</source>
        <translation>Radiometric picture</translation>
    </message>
    <message>
        <source>officeImageName</source>
        <translation>Offline radiometric picture</translation>
    </message>
    <message>
        <source>Misswave MapsName</source>
        <translation>Offline radiometric picture</translation>
    </message>
    <message>
        <source>OrdinaryImagesrXaHHLRFiM</source>
        <translation>Plain picture</translation>
    </message>
    <message>
        <source>LeaveVideoName</source>
        <translation>Radiometric video</translation>
    </message>
    <message>
        <source>Technology videosName</source>
        <translation>Radiometric video</translation>
    </message>
    <message>
        <source>Thewaytocopy</source>
        <translation>Imported as a copy</translation>
    </message>
    <message>
        <source>The way to cutName</source>
        <translation>Imported by moving the file</translation>
    </message>
    <message>
        <source>The way of indexingName</source>
        <translation>Imported as a reference to the file in its place</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>CustomersName</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>The addressName</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>TheDateOf</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>scrutineerName</source>
        <translation>Inspector</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>URLName</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>phoneName</source>
        <translation>Telephone</translation>
    </message>
    <message>
        <source>mobilePhoneName</source>
        <translation>Mobile phone</translation>
    </message>
</context>
<context>
    <name>Tarvik::CustomCellPropertyModel</name>
    <message>
        <source>TemperatureMeasuremedPYAyjtL</source>
        <translation>Measurement parameters</translation>
    </message>
    <message>
        <source>Emissivity</source>
        <translation>Emissivity</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>ReflectingTheTemperature</source>
        <translation>Reflected temperature</translation>
    </message>
    <message>
        <source>TheEnvironmentTemperature</source>
        <translation>Ambient temperature</translation>
    </message>
    <message>
        <source>Humidity</source>
        <translation>Humidity</translation>
    </message>
    <message>
        <source>ExternalOpticalParaName</source>
        <translation>External optics</translation>
    </message>
    <message>
        <source>ExternalOpticalTransmittance</source>
        <translation>External optics transmittance</translation>
    </message>
    <message>
        <source>ExternalOpticsWindowCorrection</source>
        <translation>External optics temperature</translation>
    </message>
    <message>
        <source>geographicPositionName</source>
        <translation>Geographic position</translation>
    </message>
    <message>
        <source>GLJTQLFY</source>
        <translation>Longitude and latitude</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>ThermalInformationName</source>
        <translation>Instrument</translation>
    </message>
    <message>
        <source>InstrumentModelgIjAkWrhgo</source>
        <translation>Instrument model</translation>
    </message>
    <message>
        <source>InstrumentSerialNumbhFPKCCjK</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>MagnificationOfLensName</source>
        <translation>Lens magnification</translation>
    </message>
    <message>
        <source>ImageInformationiSyPLtIhMm</source>
        <translation>Picture information</translation>
    </message>
    <message>
        <source>PictureName</source>
        <translation>Picture name</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Resolution</translation>
    </message>
    <message>
        <source>ImageSize</source>
        <translation>File size</translation>
    </message>
    <message>
        <source>ShootingTimemNWeGOCiNp</source>
        <translation>Shooting time</translation>
    </message>
    <message>
        <source>TemperatureMeasuremelqprMMLr</source>
        <translation>Temperatures</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>TheHighTemperatureUJTTMQCHkZ</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>TheLowTemperatureneVDMxkXB</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>TheAverageTemperatureLrWRIyq</source>
        <translation>Average</translation>
    </message>
    <message>
        <source>TheCenterTemperaturexoAZtzJd</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unknown</translation>
    </message>
</context>
<context>
    <name>AlignSettingWidget</name>
    <message>
        <source>AlignSettingWidget</source>
        <translation>Alignment setting</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>Alignment</translation>
    </message>
</context>
<context>
    <name>Tarvik::AlignSettingWidget</name>
    <message>
        <source>LeftAlign</source>
        <translation>Align left</translation>
    </message>
    <message>
        <source>InTheMiddleYcRkYMuclN</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>AlignRight</source>
        <translation>Align right</translation>
    </message>
</context>
<context>
    <name>ColorSelectionWidget</name>
    <message>
        <source>ColorSelectionWidget</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>TextColorName</source>
        <translation>Text colour</translation>
    </message>
</context>
<context>
    <name>Tarvik::ColorSelectionWidget</name>
    <message>
        <source>StandardColorName</source>
        <translation>Standard colours</translation>
    </message>
</context>
<context>
    <name>FontStyleWidget</name>
    <message>
        <source>FontStyleWidget</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>fontSetupName</source>
        <translation>Font</translation>
    </message>
</context>
<context>
    <name>Tarvik::FontBoldWidget</name>
    <message>
        <source>GeneralName</source>
        <translation>Regular</translation>
    </message>
    <message>
        <source>BFName</source>
        <translation>Bold</translation>
    </message>
</context>
<context>
    <name>Tarvik::FontSizeWidget</name>
    <message>
        <source>TitleMQxxRuKW</source>
        <translation>Heading 1</translation>
    </message>
    <message>
        <source>TitlegSJwsbuFFE</source>
        <translation>Heading 2</translation>
    </message>
    <message>
        <source>TitledBlpCdDojO</source>
        <translation>Heading 3</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Body text</translation>
    </message>
</context>
<context>
    <name>TextEditWidget</name>
    <message>
        <source>TextEditWidget</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>ContentFPJWQHEQ</source>
        <translation>Content</translation>
    </message>
</context>
<context>
    <name>TitleEditWidget</name>
    <message>
        <source>TitleEditWidget</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>UnitTitleVKVfXifIBi</source>
        <translation>Title</translation>
    </message>
</context>
<context>
    <name>UnitCellWidget</name>
    <message>
        <source>UnitCellWidget</source>
        <translation>Cell</translation>
    </message>
</context>
<context>
    <name>Tarvik::UnitCellWidget</name>
    <message>
        <source>PleaseEnterThe</source>
        <translation>Please enter</translation>
    </message>
</context>
<context>
    <name>WidthAndHeightSettingWidget</name>
    <message>
        <source>WidthAndHeightSettingWidget</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>SizeGCHK1ERN</source>
        <translation>Size</translation>
    </message>
</context>
<context>
    <name>CascadeComboBox</name>
    <message>
        <source>CascadeComboBox</source>
        <translation>Property</translation>
    </message>
</context>
<context>
    <name>RelevancyPropertyTypeSelector</name>
    <message>
        <source>RelevancyPropertyTypeSelector</source>
        <translation>Binding</translation>
    </message>
    <message>
        <source>relevancyPropertyName</source>
        <translation>Bound to</translation>
    </message>
</context>
<context>
    <name>Tarvik::RelevancyPropertyTypeSelector</name>
    <message>
        <source>None</source>
        <translation>None</translation>
    </message>
    <message>
        <source>relevancyDocPropertyName</source>
        <translation>Document property</translation>
    </message>
    <message>
        <source>relevancyRadioProperName</source>
        <translation>Picture property</translation>
    </message>
</context>
<context>
    <name>PictureTypeSelector</name>
    <message>
        <source>PictureTypeSelector</source>
        <translation>Picture type</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
</context>
<context>
    <name>Tarvik::PictureTypeSelector</name>
    <message>
        <source>AutomaticSelectionoGUUlIrcWB</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>OrdinaryImagesrXaHHLRFiM</source>
        <translation>Ordinary pictures</translation>
    </message>
    <message>
        <source>VisibleLightalignmenqtiZlAAU</source>
        <translation>Visible-light alignment</translation>
    </message>
    <message>
        <source>VisibleLightpanoramaMLXIihMJ</source>
        <translation>Visible-light panorama</translation>
    </message>
</context>
<context>
    <name>ChoosePictureWgt</name>
    <message>
        <source>ChoosePictureWgt</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
</context>
<context>
    <name>Tarvik::ChoosePictureWgt</name>
    <message>
        <source>SelectUploadMaterial</source>
        <translation>Select a picture</translation>
    </message>
</context>
<context>
    <name>ChoosePictureWgtWithLabel</name>
    <message>
        <source>ChoosePictureWgtWithLabel</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Select</translation>
    </message>
</context>
<context>
    <name>PictureCoverWgt</name>
    <message>
        <source>PictureCoverWgt</source>
        <translation>Picture</translation>
    </message>
</context>
<context>
    <name>Tarvik::PictureCoverWgt</name>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>Modify</translation>
    </message>
</context>
<context>
    <name>RelatedPicSelectWidget</name>
    <message>
        <source>RelatedPicSelectWidget</source>
        <translation>Related picture</translation>
    </message>
    <message>
        <source>AssociatedHeatMapDMbVPDrOuZ</source>
        <translation>Related picture</translation>
    </message>
</context>
<context>
    <name>RelatedTempRuleSelectWidget</name>
    <message>
        <source>RelatedTempRuleSelectWidget</source>
        <translation>Related rule</translation>
    </message>
    <message>
        <source>AssociationRulesqQRYggAqjc</source>
        <translation>Related rule</translation>
    </message>
</context>
<context>
    <name>ElectricRelatedPicsSelectWidget</name>
    <message>
        <source>ElectricRelatedPicsSelectWidget</source>
        <translation>Related pictures</translation>
    </message>
    <message>
        <source>AssociatedHeatMapDMbVPDrOuZ</source>
        <translation>Related pictures</translation>
    </message>
</context>
<context>
    <name>Tarvik::CustomCellItem</name>
    <message>
        <source>DocPropertyValueName</source>
        <translation>Document property value</translation>
    </message>
    <message>
        <source>RadioPropertyValueName</source>
        <translation>Picture property value</translation>
    </message>
    <message>
        <source>TheHighTemperatureUJTTMQCHkZ</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>TheLowTemperatureneVDMxkXB</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>TheAverageTemperatureLrWRIyq</source>
        <translation>Average</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unknown</translation>
    </message>
</context>
<context>
    <name>Tarvik::TempDiffTableItem</name>
    <message>
        <source>JudgmentCriteriaBaseFlqxOnUs</source>
        <translation>Judgment criteria</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>HptgpJnWnyOXlBZPJn</source>
        <translation>Second level</translation>
    </message>
    <message>
        <source>LaterMaintenancepfvmbppjiS</source>
        <translation>Later maintenance</translation>
    </message>
    <message>
        <source>ImmediateRepairRRoAwceNnk</source>
        <translation>Immediate repair</translation>
    </message>
</context>
<context>
    <name>Tarvik::TempResTableItem</name>
    <message>
        <source>TemperatureMeasuremelqprMMLr</source>
        <translation>Temperatures</translation>
    </message>
    <message>
        <source>TheHighTemperatureUJTTMQCHkZ</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>TheLowTemperatureneVDMxkXB</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>TheAverageTemperatureLrWRIyq</source>
        <translation>Average</translation>
    </message>
    <message>
        <source>TheCenterTemperaturexoAZtzJd</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>TemperatureDifference</source>
        <translation>Temperature difference</translation>
    </message>
</context>
<context>
    <name>Tarvik::TextUnitItem</name>
    <message>
        <source>Measure%1OfRule%2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>MeasureOfWholePicture%1</source>
        <translation>%1 of the whole picture</translation>
    </message>
    <message>
        <source>VPKKHaJXgDwIPJKNhV</source>
        <translation>Enter text</translation>
    </message>
    <message>
        <source>DocPropertyValueName</source>
        <translation>Document property value</translation>
    </message>
    <message>
        <source>RadioPropertyValueName</source>
        <translation>Picture property value</translation>
    </message>
    <message>
        <source>Emissivity</source>
        <translation>Emissivity</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>ReflectingTheTemperature</source>
        <translation>Reflected temperature</translation>
    </message>
    <message>
        <source>TheEnvironmentTemperature</source>
        <translation>Ambient temperature</translation>
    </message>
    <message>
        <source>Humidity</source>
        <translation>Humidity</translation>
    </message>
    <message>
        <source>ExternalOpticalTransmittance</source>
        <translation>External optics transmittance</translation>
    </message>
    <message>
        <source>ExternalOpticsWindowCorrection</source>
        <translation>External optics temperature</translation>
    </message>
    <message>
        <source>GLJTQLFY</source>
        <translation>Longitude and latitude</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>InstrumentModelgIjAkWrhgo</source>
        <translation>Instrument model</translation>
    </message>
    <message>
        <source>InstrumentSerialNumbhFPKCCjK</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>MagnificationOfLensName</source>
        <translation>Lens magnification</translation>
    </message>
    <message>
        <source>PictureName</source>
        <translation>Picture name</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Resolution</translation>
    </message>
    <message>
        <source>ImageSize</source>
        <translation>File size</translation>
    </message>
    <message>
        <source>ShootingTimemNWeGOCiNp</source>
        <translation>Shooting time</translation>
    </message>
    <message>
        <source>TheHighTemperatureUJTTMQCHkZ</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>TheLowTemperatureneVDMxkXB</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>TheAverageTemperatureLrWRIyq</source>
        <translation>Average</translation>
    </message>
    <message>
        <source>TheCenterTemperaturevJBUNslD</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>TemperatureDifference</source>
        <translation>Temperature difference</translation>
    </message>
    <message>
        <source>TheRules</source>
        <translation>Rules</translation>
    </message>
    <message>
        <source>TemperatureDifferencUnitName</source>
        <translation>Temperature difference value</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unknown</translation>
    </message>
</context>
<context>
    <name>TextUnitConfigUI</name>
    <message>
        <source>TextUnitConfigUI</source>
        <translation>Text unit settings</translation>
    </message>
    <message>
        <source>TextUnitConfiguratiohBwJabJT</source>
        <translation>Text unit settings</translation>
    </message>
    <message>
        <source>propertyValueName</source>
        <translation>Property</translation>
    </message>
</context>
<context>
    <name>CurveChartItemConfig</name>
    <message>
        <source>CurveChartItemConfig</source>
        <translation>Line temperature chart settings</translation>
    </message>
    <message>
        <source>LineTemperatureChartCanOSjJE</source>
        <translation>Line temperature chart</translation>
    </message>
</context>
<context>
    <name>HistogramChartConfigUI</name>
    <message>
        <source>HistogramChartConfigUI</source>
        <translation>Temperature histogram settings</translation>
    </message>
    <message>
        <source>TemperatureHistogramlLMXYwZN</source>
        <translation>Temperature histogram</translation>
    </message>
    <message>
        <source>GroupNumberiTRqXMomM</source>
        <translation>Number of groups</translation>
    </message>
</context>
<context>
    <name>NoteItemConfigUI</name>
    <message>
        <source>NoteItemConfigUI</source>
        <translation>Note settings</translation>
    </message>
    <message>
        <source>CommentOnUnitParametFEFRYrdP</source>
        <translation>Note settings</translation>
    </message>
    <message>
        <source>ContentFPJWQHEQ</source>
        <translation>Content</translation>
    </message>
</context>
<context>
    <name>ElectricNoteItemConfigUI</name>
    <message>
        <source>ElectricNoteItemConfigUI</source>
        <translation>Electrical inspection note settings</translation>
    </message>
    <message>
        <source>PictureUnitConfiguraXrKkukNr</source>
        <translation>Electrical note settings</translation>
    </message>
</context>
<context>
    <name>PictureConfigUI</name>
    <message>
        <source>PictureConfigUI</source>
        <translation>Picture settings</translation>
    </message>
    <message>
        <source>PictureUnitConfiguraXrKkukNr</source>
        <translation>Picture unit settings</translation>
    </message>
    <message>
        <source>AccordingToItemYQVaqjdvcZ</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>PictureName</source>
        <translation>Picture name</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>DoubleClickImportImacUnNwTIn</source>
        <translation>Double-click to import a picture</translation>
    </message>
    <message>
        <source>VisibleLightalignmenqtiZlAAU</source>
        <translation>Visible light (aligned)</translation>
    </message>
    <message>
        <source>VisibleLightpanoramaMLXIihMJ</source>
        <translation>Visible light (full view)</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>AnnotationmbZXFoJNyH</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>OrmaWklcAuNUGvvyp</source>
        <translation>Inspection findings</translation>
    </message>
    <message>
        <source>ILrGOWUPEOORWUlfj</source>
        <translation>Analysis</translation>
    </message>
    <message>
        <source>BJBppAUkOWhpueRctg</source>
        <translation>Recommendations</translation>
    </message>
</context>
<context>
    <name>TextAnnotationConfigUI</name>
    <message>
        <source>TextAnnotationConfigUI</source>
        <translation>Text remark settings</translation>
    </message>
    <message>
        <source>TextRemarksUnitConfiAKNDkoQj</source>
        <translation>Text remark unit settings</translation>
    </message>
</context>
<context>
    <name>Tarvik::TextAnnotationItem</name>
    <message>
        <source>TheTextRemarksMRIZhdaCec</source>
        <translation>Text remark</translation>
    </message>
</context>
<context>
    <name>Tarvik::TextAnnotationItemV2</name>
    <message>
        <source>ILrGOWUPEOORWUlfj</source>
        <translation>Remark</translation>
    </message>
</context>
<context>
    <name>Tarvik::ScrollAreaItemWgt</name>
    <message>
        <source>Unknown</source>
        <translation>Unknown</translation>
    </message>
</context>
<context>
    <name>Tarvik::LocalTabPreview</name>
    <message>
        <source>LocalTabPreview</source>
        <translation>Local folders</translation>
    </message>
    <message>
        <source>LocalFile</source>
        <translation>Local files</translation>
    </message>
</context>
<context>
    <name>Tarvik::PublicChartWidget</name>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>ChartPanelEmptyHint</source>
        <translation>Open a radiometric picture to see the temperature charts of its rules</translation>
    </message>
    <message>
        <source>RuleTemperatureHistoneEAoyZu</source>
        <translation>Temperature histogram of %1</translation>
    </message>
    <message>
        <source>YZTWVmTrJVqAjvUBFo</source>
        <translation>Share of the rule's points in each temperature group</translation>
    </message>
    <message>
        <source>RuleLineTemperatureGNSmJzIvQ</source>
        <translation>Line temperature of %1</translation>
    </message>
    <message>
        <source>TheTemperatureValueOxiKOuwKg</source>
        <translation>The temperature of each point along the line</translation>
    </message>
</context>
<context>
    <name>PreferencesDialog</name>
    <message>
        <source>PreferencesvuVjVgezn</source>
        <translation>Preferences</translation>
    </message>
    <message>
        <source>ForNewReportsHKUqHjSYVu</source>
        <translation>For new reports</translation>
    </message>
    <message>
        <source>EachTimeYouSelectdGUQVslgaV</source>
        <translation>Choose each time</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>TheDefaultSettingsGDgtjqehFi</source>
        <translation>Default templates</translation>
    </message>
    <message>
        <source>ChangeTheDefaultSaIJIHbMsk</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>TheUnitSetUpzgBLeBmQaN</source>
        <translation>Units</translation>
    </message>
    <message>
        <source>Thermometry</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>AreaMLIFDzKQL</source>
        <translation>Area</translation>
    </message>
    <message>
        <source>The path setName</source>
        <translation>Folders</translation>
    </message>
    <message>
        <source>MaterialLibraryPathmBgjKbsPhx</source>
        <translation>Material library</translation>
    </message>
    <message>
        <source>CapturePicturePathName</source>
        <translation>Captured pictures</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>UndoMerge</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>SetUpThekMNhqVNpTSQdmusJ</source>
        <translation>Preferences</translation>
    </message>
    <message>
        <source>KelvinKIVkWAcJKgFbyePT</source>
        <translation>Kelvin (K)</translation>
    </message>
    <message>
        <source>CIquFpdCl</source>
        <translation>Celsius (°C)</translation>
    </message>
    <message>
        <source>DegreesFahrenheitlIhrczCprZa</source>
        <translation>Fahrenheit (°F)</translation>
    </message>
    <message>
        <source>TheMetricSystem</source>
        <translation>Metric (m)</translation>
    </message>
    <message>
        <source>TheImperial</source>
        <translation>Imperial (ft)</translation>
    </message>
    <message>
        <source>MmSquarediuVaJgFEpX</source>
        <translation>mm²</translation>
    </message>
    <message>
        <source>MSquaredvoOkclKZhr</source>
        <translation>m²</translation>
    </message>
    <message>
        <source>FtSquaredjlOBhbMwV</source>
        <translation>ft²</translation>
    </message>
    <message>
        <source>TheFilePathCannotBeEmptyTEYIDVJX</source>
        <translation>Enter a folder.</translation>
    </message>
    <message>
        <source>ThePathIsInvalid</source>
        <translation>The folder does not exist.</translation>
    </message>
    <message>
        <source>TheDirectoryWhereThefNTrHDX</source>
        <translation>The folder cannot be read.</translation>
    </message>
    <message>
        <source>TheDirectoryWhereTheqiJwDGxr</source>
        <translation>The folder cannot be written.</translation>
    </message>
    <message>
        <source>TheDirectoryWhereTheUSEasehT</source>
        <translation>The drive of the folder has too little free space.</translation>
    </message>
    <message>
        <source>TheNewMaterialLibrarqjdvNcjR</source>
        <translation>The new material library folder must be empty.</translation>
    </message>
    <message>
        <source>PreferencesLibraryNotEmpty</source>
        <translation>The current material library holds materials. Move it on the Paths page of the settings.</translation>
    </message>
</context>
<context>
    <name>Tarvik::PreferencesDialog</name>
    <message>
        <source>Confirm</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>UndoMerge</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>SetUpThekMNhqVNpTSQdmusJ</source>
        <translation>Preferences</translation>
    </message>
    <message>
        <source>AreaMLIFDzKQL</source>
        <translation>Area</translation>
    </message>
    <message>
        <source>KelvinKIVkWAcJKgFbyePT</source>
        <translation>Kelvin (K)</translation>
    </message>
    <message>
        <source>CIquFpdCl</source>
        <translation>Celsius (°C)</translation>
    </message>
    <message>
        <source>DegreesFahrenheitlIhrczCprZa</source>
        <translation>Fahrenheit (°F)</translation>
    </message>
    <message>
        <source>TheMetricSystem</source>
        <translation>Metric (m)</translation>
    </message>
    <message>
        <source>TheImperial</source>
        <translation>Imperial (ft)</translation>
    </message>
    <message>
        <source>MmSquarediuVaJgFEpX</source>
        <translation>mm²</translation>
    </message>
    <message>
        <source>MSquaredvoOkclKZhr</source>
        <translation>m²</translation>
    </message>
    <message>
        <source>FtSquaredjlOBhbMwV</source>
        <translation>ft²</translation>
    </message>
    <message>
        <source>TheFilePathCannotBeEmptyTEYIDVJX</source>
        <translation>Enter a folder.</translation>
    </message>
    <message>
        <source>ThePathIsInvalid</source>
        <translation>The folder does not exist.</translation>
    </message>
    <message>
        <source>TheDirectoryWhereThefNTrHDX</source>
        <translation>The folder cannot be read.</translation>
    </message>
    <message>
        <source>TheDirectoryWhereTheqiJwDGxr</source>
        <translation>The folder cannot be written.</translation>
    </message>
    <message>
        <source>TheDirectoryWhereTheUSEasehT</source>
        <translation>The drive of the folder has too little free space.</translation>
    </message>
    <message>
        <source>TheNewMaterialLibrarqjdvNcjR</source>
        <translation>The new material library folder must be empty.</translation>
    </message>
    <message>
        <source>PreferencesLibraryNotEmpty</source>
        <translation>The current material library holds materials. Move it on the Paths page of the settings.</translation>
    </message>
</context>
<context>
    <name>PublicChartWidget</name>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>PublicChartWidget</source>
        <translation>Charts</translation>
    </message>
</context>
<context>
    <name>ThumbnailWidget</name>
    <message>
        <source>ThumbnailWidget</source>
        <translation>Working set</translation>
    </message>
    <message>
        <source>PatientsName</source>
        <translation>Materials (%1)</translation>
    </message>
    <message>
        <source>batchSaveButton</source>
        <translation>Batch save</translation>
    </message>
    <message>
        <source>ReportButton</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>PackUpH3S1B9OO</source>
        <translation>Fold</translation>
    </message>
    <message>
        <source>PleaseaddmoremateMsg</source>
        <translation>Please add materials first</translation>
    </message>
    <message>
        <source>SaveBatchAsButton</source>
        <translation>Batch save as</translation>
    </message>
    <message>
        <source>ThehotvideodoeMsg</source>
        <translation>Radiometric videos cannot be put into a report</translation>
    </message>
    <message>
        <source>emptyAllMaterialInTheSheet</source>
        <translation>Remove all materials from the working set?</translation>
    </message>
    <message>
        <source>UndoMerge</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Tarvik::MaterialInfoWidget</name>
    <message>
        <source>MaterialInfoWidget</source>
        <translation>Material information</translation>
    </message>
    <message>
        <source>mateName</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>TechnologyName</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>ShootingTimemNWeGOCiNp</source>
        <translation>Shooting time</translation>
    </message>
    <message>
        <source>Remark</source>
        <translation>Remark</translation>
    </message>
    <message>
        <source>IR ResolutionName</source>
        <translation>IR res.</translation>
    </message>
    <message>
        <source>Steaming the temperaName</source>
        <translation>Temp. range</translation>
    </message>
    <message>
        <source>AtAnAltitudeOfRvGUZsUzNc</source>
        <translation>Altitude</translation>
    </message>
    <message>
        <source>LatitudeAndLongitude</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>WideAngleDegreeWDtqMWxiNv</source>
        <translation>Lens</translation>
    </message>
    <message>
        <source>TheManufacturerhClkLIXOSH</source>
        <translation>Manufacturer</translation>
    </message>
    <message>
        <source>MagnificationOfLensName</source>
        <translation>Lens zoom</translation>
    </message>
    <message>
        <source>InstrumentModelgIjAkWrhgo</source>
        <translation>Device model</translation>
    </message>
    <message>
        <source>TheSerialNumberuFqfkekG</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>TheassetnumberName</source>
        <translation>Asset number</translation>
    </message>
    <message>
        <source>ThermalImagingResoluoIhMFML</source>
        <translation>Thermal res.</translation>
    </message>
    <message>
        <source>ThenormalphotoresName</source>
        <translation>Picture res.</translation>
    </message>
    <message>
        <source>The visible light reName</source>
        <translation>Visible res.</translation>
    </message>
    <message>
        <source>CreationTimedniEGhIl</source>
        <translation>Created</translation>
    </message>
    <message>
        <source>ModerndateName</source>
        <translation>Modified</translation>
    </message>
    <message>
        <source>Files sizeName</source>
        <translation>File size</translation>
    </message>
    <message>
        <source>The frame rateName</source>
        <translation>Frame rate</translation>
    </message>
    <message>
        <source>Total frame countName</source>
        <translation>Frame count</translation>
    </message>
    <message>
        <source>For a long timeName</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>frame/secondName</source>
        <translation>frames/s</translation>
    </message>
    <message>
        <source>Choose material to pMsg</source>
        <translation>Choose a material to see its information</translation>
    </message>
    <message>
        <source>VoiceNoteWftBILGdd</source>
        <translation>Voice note</translation>
    </message>
    <message>
        <source>TheTextRemarksMRIZhdaCec</source>
        <translation>Text remark</translation>
    </message>
    <message>
        <source>Unretouched source fMsg</source>
        <translation>The material's file is missing</translation>
    </message>
    <message>
        <source>Ineffective materialMsg</source>
        <translation>The material is invalid</translation>
    </message>
    <message>
        <source>Ineffective materialName</source>
        <translation>Invalid material</translation>
    </message>
    <message>
        <source>ElectricHeatMapMWjFjLDOX</source>
        <translation>Radiometric picture</translation>
    </message>
    <message>
        <source>officeImageName</source>
        <translation>Offline radiometric picture</translation>
    </message>
    <message>
        <source>Misswave MapsName</source>
        <translation>Offline radiometric picture</translation>
    </message>
    <message>
        <source>OrdinaryImagesrXaHHLRFiM</source>
        <translation>Plain picture</translation>
    </message>
    <message>
        <source>LeaveVideoName</source>
        <translation>Radiometric video</translation>
    </message>
    <message>
        <source>Technology videosName</source>
        <translation>Radiometric video</translation>
    </message>
</context>
<context>
    <name>Tarvik::MateMagThumbnailWidget</name>
    <message>
        <source>MateMagThumbnailWidget</source>
        <translation>Working set</translation>
    </message>
    <message>
        <source>PatientsName</source>
        <translation>Materials (%1)</translation>
    </message>
    <message>
        <source>AnalysisOfTheyOFPbTHG</source>
        <translation>Analyse</translation>
    </message>
    <message>
        <source>ReportButton</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>PleaseaddmoremateMsg</source>
        <translation>Please add materials first</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>PackUpH3S1B9OO</source>
        <translation>Fold</translation>
    </message>
    <message>
        <source>ThehotvideodoeMsg</source>
        <translation>Radiometric videos cannot be put into a report</translation>
    </message>
    <message>
        <source>UndoMerge</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>emptyAllMaterialInTheSheet</source>
        <translation>Remove all materials from the working set?</translation>
    </message>
</context>
<context>
    <name>Tarvik::FileListScene</name>
    <message>
        <source>TemperatureMeasuremefvffvjoS</source>
        <translation>Apply measurement parameters to all</translation>
    </message>
    <message>
        <source>ApplyImageSettingsName</source>
        <translation>Apply image settings to all</translation>
    </message>
    <message>
        <source>DeleteButton</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>Tarvik::FileListView</name>
    <message>
        <source>NoMateriallWNYhAPOPR</source>
        <translation>No materials</translation>
    </message>
    <message>
        <source>Vote for additional Msg</source>
        <translation>Drop pictures here or add them from the material library</translation>
    </message>
</context>
<context>
    <name>StatusBar</name>
    <message>
        <source>StatusBar</source>
        <translation>Status bar</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Smart</source>
        <translation>Smart</translation>
    </message>
    <message>
        <source>ManualAyhfpvkl</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>CameraTemperatureRanXwElspcM</source>
        <translation>Camera temperature range</translation>
    </message>
    <message>
        <source>TargetHighAndLowTempVMXAkkZx</source>
        <translation>Target high and low temperature</translation>
    </message>
</context>
<context>
    <name>SliderTip</name>
    <message>
        <source>Form</source>
        <translation>Range value</translation>
    </message>
</context>
<context>
    <name>DoubleSliderRuler</name>
    <message>
        <source>DoubleSliderRuler</source>
        <translation>Temperature range</translation>
    </message>
</context>
<context>
    <name>ToolBar</name>
    <message>
        <source>ToolBar</source>
        <translation>Analysis tool bar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>More</source>
        <translation>More</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>Colour tag</translation>
    </message>
    <message>
        <source>RBxVoafXsFOEAhaIFT</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>TheCustomPointXxcMEBunXwYHVn</source>
        <translation>Point (double-click to draw several)</translation>
    </message>
    <message>
        <source>LineCMNS82I1</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>BrokenLineCxbMGmJAhY</source>
        <translation>Broken line</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>PolygonPoWzHAfyYZuybcKQ</source>
        <translation>Polygon</translation>
    </message>
    <message>
        <source>TemperatureDifferencName</source>
        <translation>Temperature difference</translation>
    </message>
    <message>
        <source>PtgKWJYczWLecpXHRj</source>
        <translation>Delete rule</translation>
    </message>
    <message>
        <source>ClearRulesDeQkUYcvYe</source>
        <translation>Clear all rules</translation>
    </message>
    <message>
        <source>Rotating</source>
        <translation>Rotate</translation>
    </message>
    <message>
        <source>DisplayOverlayConfigsKPWWlab</source>
        <translation>Overlay display settings</translation>
    </message>
    <message>
        <source>SeniorEditornOlyJLpXlj</source>
        <translation>Advanced editor</translation>
    </message>
    <message>
        <source>DiagramsButton</source>
        <translation>Charts</translation>
    </message>
    <message>
        <source>TheInputRangeIs</source>
        <translation>Input range</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>HistogramDCU1YPEP</source>
        <translation>Histogram</translation>
    </message>
    <message>
        <source>SaveThePictureAsOnVyMtEt</source>
        <translation>Save picture as</translation>
    </message>
    <message>
        <source>DerivedTemperatureMaCVqxhyJt</source>
        <translation>Export temperature matrix</translation>
    </message>
    <message>
        <source>ExportPicture</source>
        <translation>Export picture</translation>
    </message>
    <message>
        <source>RounddljcVfQyzJgIZHGN</source>
        <translation>Circle</translation>
    </message>
    <message>
        <source>TheNumberOfRulesReachesAnUpperLimit</source>
        <translation>The number of rules has reached its limit.</translation>
    </message>
    <message>
        <source>Incandescent</source>
        <translation>White hot</translation>
    </message>
    <message>
        <source>AndCold</source>
        <translation>Ice and fire</translation>
    </message>
    <message>
        <source>TheColoursOfTheRainbow</source>
        <translation>Rainbow</translation>
    </message>
    <message>
        <source>BlackHot</source>
        <translation>Black hot</translation>
    </message>
    <message>
        <source>RedES9CC4FA</source>
        <translation>Red hot</translation>
    </message>
    <message>
        <source>GreenHot</source>
        <translation>Green hot</translation>
    </message>
    <message>
        <source>Mix</source>
        <translation>Mix 1</translation>
    </message>
    <message>
        <source>FusionOfBjVjssxdzOPANqSS</source>
        <translation>Mix 2</translation>
    </message>
    <message>
        <source>ColourqNBTwQjclxIaLVx</source>
        <translation>Colour 1</translation>
    </message>
    <message>
        <source>ColourFlXBKemEfgxJNXn</source>
        <translation>Colour 2</translation>
    </message>
    <message>
        <source>DeepBrownrTKMuGsoLZLSKFSR</source>
        <translation>Dark brown</translation>
    </message>
    <message>
        <source>DarkBlue</source>
        <translation>Dark blue</translation>
    </message>
    <message>
        <source>IronOxideRed1</source>
        <translation>Iron red 1</translation>
    </message>
    <message>
        <source>IronOxideRed2</source>
        <translation>Iron red 2</translation>
    </message>
    <message>
        <source>TheRain</source>
        <translation>Rain</translation>
    </message>
    <message>
        <source>BlueRedName</source>
        <translation>Blue red</translation>
    </message>
    <message>
        <source>PseudoColorsRTUPcoEkZ</source>
        <translation>Palettes</translation>
    </message>
    <message>
        <source>HighTemperatureFocusZuWNKiXU</source>
        <translation>High temperature focus</translation>
    </message>
    <message>
        <source>LowTemperatureOnCveFsAYWQD</source>
        <translation>Low temperature focus</translation>
    </message>
    <message>
        <source>RangeFocusingQTdHRJEuu</source>
        <translation>Range focus</translation>
    </message>
    <message>
        <source>FocusingOnThe</source>
        <translation>Focus</translation>
    </message>
    <message>
        <source>HighTemperatureHighlHehmumj</source>
        <translation>High temperature highlight</translation>
    </message>
    <message>
        <source>LowTemperatureHighlioiWsgBkr</source>
        <translation>Low temperature highlight</translation>
    </message>
    <message>
        <source>IntervalHighlightndLpVfBmWl</source>
        <translation>Interval highlight</translation>
    </message>
    <message>
        <source>HeatPreservationHighePwvZzZM</source>
        <translation>Insulation highlight</translation>
    </message>
    <message>
        <source>HighlightqaBQcetIEH</source>
        <translation>Highlight</translation>
    </message>
</context>
<context>
    <name>ZoomControlSlider</name>
    <message>
        <source>ZoomControlSlider</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Zoominyicqcthb</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Zoomoutiuyfwlna</source>
        <translation>Zoom out</translation>
    </message>
</context>
<context>
    <name>ZoomControlTipMessage</name>
    <message>
        <source>ZoomControlTipMessage</source>
        <translation>Zoom message</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>Tarvik::PictureInfoDock</name>
    <message>
        <source>PictureInfoDock</source>
        <translation>Picture information</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>TheTextRemarksMRIZhdaCec</source>
        <translation>Text remark</translation>
    </message>
    <message>
        <source>VoiceNoteWftBILGdd</source>
        <translation>Voice note</translation>
    </message>
    <message>
        <source>Remark</source>
        <translation>Remark</translation>
    </message>
    <message>
        <source>TechnologyName</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>ShootingTimemNWeGOCiNp</source>
        <translation>Shooting time</translation>
    </message>
    <message>
        <source>IR ResolutionName</source>
        <translation>IR resolution</translation>
    </message>
    <message>
        <source>ThenormalphotoresName</source>
        <translation>Picture resolution</translation>
    </message>
    <message>
        <source>ThermalImagingResoluoIhMFML</source>
        <translation>Thermal resolution</translation>
    </message>
    <message>
        <source>SuperresolutionwojPMVbcKW</source>
        <translation>Super resolution</translation>
    </message>
    <message>
        <source>The visible light reName</source>
        <translation>Visible light resolution</translation>
    </message>
    <message>
        <source>Steaming the temperaName</source>
        <translation>Temperature range</translation>
    </message>
    <message>
        <source>AtAnAltitudeOfRvGUZsUzNc</source>
        <translation>Altitude</translation>
    </message>
    <message>
        <source>LatitudeAndLongitude</source>
        <translation>Longitude and latitude</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>WideAngleDegreeWDtqMWxiNv</source>
        <translation>Lens</translation>
    </message>
    <message>
        <source>TheManufacturerhClkLIXOSH</source>
        <translation>Manufacturer</translation>
    </message>
    <message>
        <source>MagnificationOfLensName</source>
        <translation>Lens magnification</translation>
    </message>
    <message>
        <source>WdnqNnEvTEhIUImeLz</source>
        <translation>Additional information</translation>
    </message>
    <message>
        <source>InstrumentModelgIjAkWrhgo</source>
        <translation>Device model</translation>
    </message>
    <message>
        <source>TheSerialNumberuFqfkekG</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>TheassetnumberName</source>
        <translation>Asset number</translation>
    </message>
    <message>
        <source>CreationTimedniEGhIl</source>
        <translation>Created</translation>
    </message>
    <message>
        <source>ModerndateName</source>
        <translation>Modified</translation>
    </message>
    <message>
        <source>Ineffective materialName</source>
        <translation>Invalid material</translation>
    </message>
    <message>
        <source>ElectricHeatMapMWjFjLDOX</source>
        <translation>Radiometric picture</translation>
    </message>
    <message>
        <source>Misswave MapsName</source>
        <translation>Offline radiometric picture</translation>
    </message>
    <message>
        <source>officeImageName</source>
        <translation>Offline radiometric picture</translation>
    </message>
    <message>
        <source>OrdinaryImagesrXaHHLRFiM</source>
        <translation>Plain picture</translation>
    </message>
    <message>
        <source>Technology videosName</source>
        <translation>Radiometric video</translation>
    </message>
    <message>
        <source>LeaveVideoName</source>
        <translation>Radiometric video</translation>
    </message>
</context>
<context>
    <name>Tarvik::FileAnalyzeWidgetControl</name>
    <message>
        <source>RepealName</source>
        <translation>File already open</translation>
    </message>
    <message>
        <source>SyntheticMaterialMsg</source>
        <translation>The file %1 is already open in the working set.</translation>
    </message>
    <message numerus="yes">
        <source>DoThisForTheNextStorcWfxqrsL</source>
        <translation>
            <numerusform>Do the same for the next %1 file</numerusform>
            <numerusform>Do the same for the next %1 files</numerusform>
        </translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>Tarvik::MateTakedAnlyzWidgetMag</name>
    <message>
        <source>ColourTagNotSaved%1Msg</source>
        <translation>The colour tag was not saved: %1. The picture keeps its tag.</translation>
    </message>
    <message>
        <source>TheFileCouldNotBeRewrittenMsg</source>
        <translation>the picture file could not be rewritten</translation>
    </message>
    <message>
        <source>FilePath</source>
        <translation>File path</translation>
    </message>
    <message>
        <source>TemperatureMeasurementUnit</source>
        <translation>Temperature unit</translation>
    </message>
    <message>
        <source>FromTheUnittJoCGSKnIx</source>
        <translation>Distance unit</translation>
    </message>
    <message>
        <source>Global</source>
        <translation>Whole picture</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>Emissivity</source>
        <translation>Emissivity</translation>
    </message>
    <message>
        <source>ReflectingTheTemperaLWgPJKU</source>
        <translation>Reflected temperature</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>TheEnvironmentTemperCOFDvJQz</source>
        <translation>Ambient temperature</translation>
    </message>
    <message>
        <source>Humidity</source>
        <translation>Humidity</translation>
    </message>
    <message>
        <source>Statistical</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>MBfYlXQMiYrxAKkNAH</source>
        <translation>Average</translation>
    </message>
    <message>
        <source>TheMinimumValue</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>TheMaximum</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>OpenFile</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>TemperatureMatrixRBIyhuFqZU</source>
        <translation>Temperature matrix (%1)</translation>
    </message>
    <message>
        <source>Caution</source>
        <translation>Caution</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>UndoMerge</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>ImagesSavedSuccMsg</source>
        <translation>Batch save finished: %1 picture(s) saved, %2 failed.</translation>
    </message>
    <message>
        <source>ImagesSavedForName</source>
        <translation>Saved into the folder: %1 picture(s) saved, %2 failed.</translation>
    </message>
    <message>
        <source>ChooseThePathrvTIdySvPfnjVtV</source>
        <translation>Choose the folder to save the pictures in</translation>
    </message>
    <message>
        <source>TheSameNameMsg</source>
        <translation>The folder already holds a file named %1. Replace it?</translation>
    </message>
    <message>
        <source>ReplacementMsg</source>
        <translation>Replace</translation>
    </message>
    <message numerus="yes">
        <source>DoThisForTheNextStorcWfxqrsL</source>
        <translation>
            <numerusform>Do the same for the next %1 name</numerusform>
            <numerusform>Do the same for the next %1 names</numerusform>
        </translation>
    </message>
    <message>
        <source>YouredithasnotbeMsg</source>
        <translation>Your changes to the pictures have not been saved. Save them now?</translation>
    </message>
    <message>
        <source>SavelaterButton</source>
        <translation>Save later</translation>
    </message>
    <message>
        <source>ImageInformationiSyPLtIhMm</source>
        <translation>Picture information</translation>
    </message>
    <message>
        <source>ThermAnalysisName</source>
        <translation>Temperature measurement</translation>
    </message>
    <message>
        <source>NormalImagesDoNotSupFjoXJtqt</source>
        <translation>Plain pictures carry no temperatures: measuring is not available for this picture.</translation>
    </message>
    <message>
        <source>SaveFailedNJOLQ1E0</source>
        <translation>Saving failed.</translation>
    </message>
    <message>
        <source>SaveSuccess</source>
        <translation>Saved.</translation>
    </message>
    <message>
        <source>OpenFolder</source>
        <translation>Open folder</translation>
    </message>
    <message>
        <source>ThepieceofmateriaMsg</source>
        <translation>Remove this picture from the working set?</translation>
    </message>
    <message>
        <source>IsInvalidMaterialKaODWzboYK</source>
        <translation>%1 is not a valid material. </translation>
    </message>
    <message>
        <source>FailedToAddToWorkingmOYIptUr</source>
        <translation>It could not be added to the working area.</translation>
    </message>
    <message>
        <source>SomeFilesCannotBeAnaPFZgLvzn</source>
        <translation>Some files cannot be analysed.</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>SaveFailed%1</source>
        <translation>Saving failed: %1</translation>
    </message>
    <message>
        <source>TheFile%1ChangedSinceItWasOpenedMsg</source>
        <translation>The file %1 was changed by another program after it was opened here. Replace it with the picture shown here, with its rules and remarks?</translation>
    </message>
    <message>
        <source>TheChangedFileWasKeptMsg</source>
        <translation>the file was changed by another program after it was opened, and it was kept as it is.</translation>
    </message>
    <message>
        <source>TheFileCouldNotBeWritten%1Msg</source>
        <translation>the file could not be written (%1). It was left as it was.</translation>
    </message>
    <message>
        <source>TheLibraryDidNotRecordTheSave%1Msg</source>
        <translation>the material library could not record it (%1). The file was left as it was.</translation>
    </message>
    <message>
        <source>PicturesWithoutDatagenaucfh</source>
        <translation>the picture holds no temperature data.</translation>
    </message>
    <message>
        <source>NoneWritePermissionTckMXDXsG</source>
        <translation>the file cannot be written (no write permission).</translation>
    </message>
    <message>
        <source>TheFileNoLongerExists</source>
        <translation>the file no longer exists (it was moved or deleted after it was opened).</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>ElectricHeatMapMWjFjLDOX</source>
        <translation>Standard radiometric picture</translation>
    </message>
    <message>
        <source>SaveAs</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>ExportFailure</source>
        <translation>Export failed.</translation>
    </message>
    <message>
        <source>ExportSuccessful</source>
        <translation>Exported.</translation>
    </message>
    <message>
        <source>ThelabelingfailsMsg</source>
        <translation>Labelling failed: the file cannot be written.</translation>
    </message>
    <message numerus="yes">
        <source>Success to adding %1Msg</source>
        <translation>
            <numerusform>%1 file was added.</numerusform>
            <numerusform>%1 files were added.</numerusform>
        </translation>
    </message>
    <message>
        <source>PictureloadingMsg</source>
        <translation>Loading pictures</translation>
    </message>
    <message numerus="yes">
        <source>ImportFailed%1</source>
        <translation>
            <numerusform>%1 file could not be added.</numerusform>
            <numerusform>%1 files could not be added.</numerusform>
        </translation>
    </message>
    <message>
        <source>CopySuccessful</source>
        <translation>The parameters of the global rule were copied to all rules.</translation>
    </message>
    <message>
        <source>CopyFailed</source>
        <translation>The parameters of the global rule could not be copied.</translation>
    </message>
    <message>
        <source>ClearAllRulesMsg</source>
        <translation>Remove all measurement rules from this picture?</translation>
    </message>
</context>
<context>
    <name>FileAnalyzeWidgetControl</name>
    <message>
        <source>RepealName</source>
        <translation>File already open</translation>
    </message>
    <message>
        <source>SyntheticMaterialMsg</source>
        <translation>The file %1 is already open in the working set.</translation>
    </message>
    <message numerus="yes">
        <source>DoThisForTheNextStorcWfxqrsL</source>
        <translation>
            <numerusform>Do the same for the next %1 file</numerusform>
            <numerusform>Do the same for the next %1 files</numerusform>
        </translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>MateTakedAnlyzWidgetMag</name>
    <message>
        <source>FilePath</source>
        <translation>File path</translation>
    </message>
    <message>
        <source>TemperatureMeasurementUnit</source>
        <translation>Temperature unit</translation>
    </message>
    <message>
        <source>FromTheUnittJoCGSKnIx</source>
        <translation>Distance unit</translation>
    </message>
    <message>
        <source>Global</source>
        <translation>Whole picture</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>Emissivity</source>
        <translation>Emissivity</translation>
    </message>
    <message>
        <source>ReflectingTheTemperaLWgPJKU</source>
        <translation>Reflected temperature</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>TheEnvironmentTemperCOFDvJQz</source>
        <translation>Ambient temperature</translation>
    </message>
    <message>
        <source>Humidity</source>
        <translation>Humidity</translation>
    </message>
    <message>
        <source>Statistical</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>MBfYlXQMiYrxAKkNAH</source>
        <translation>Average</translation>
    </message>
    <message>
        <source>TheMinimumValue</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>TheMaximum</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>OpenFile</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>TemperatureMatrixRBIyhuFqZU</source>
        <translation>Temperature matrix (%1)</translation>
    </message>
    <message>
        <source>ImageInformationiSyPLtIhMm</source>
        <translation>Picture information</translation>
    </message>
    <message>
        <source>ThermAnalysisName</source>
        <translation>Temperature measurement</translation>
    </message>
    <message>
        <source>NormalImagesDoNotSupFjoXJtqt</source>
        <translation>Plain pictures carry no temperatures: measuring is not available for this picture.</translation>
    </message>
    <message>
        <source>SaveFailedNJOLQ1E0</source>
        <translation>Saving failed.</translation>
    </message>
    <message>
        <source>SaveSuccess</source>
        <translation>Saved.</translation>
    </message>
    <message>
        <source>ThepieceofmateriaMsg</source>
        <translation>Remove this picture from the working set?</translation>
    </message>
    <message>
        <source>IsInvalidMaterialKaODWzboYK</source>
        <translation>%1 is not a valid material. </translation>
    </message>
    <message>
        <source>FailedToAddToWorkingmOYIptUr</source>
        <translation>It could not be added to the working area.</translation>
    </message>
    <message>
        <source>SomeFilesCannotBeAnaPFZgLvzn</source>
        <translation>Some files cannot be analysed.</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>ClearAllRulesMsg</source>
        <translation>Remove all measurement rules from this picture?</translation>
    </message>
    <message>
        <source>CopyFailed</source>
        <translation>The parameters of the global rule could not be copied.</translation>
    </message>
    <message>
        <source>CopySuccessful</source>
        <translation>The parameters of the global rule were copied to all rules.</translation>
    </message>
    <message>
        <source>ThelabelingfailsMsg</source>
        <translation>Labelling failed: the file cannot be written.</translation>
    </message>
    <message>
        <source>PictureloadingMsg</source>
        <translation>Loading pictures</translation>
    </message>
    <message numerus="yes">
        <source>Success to adding %1Msg</source>
        <translation>
            <numerusform>%1 file was added.</numerusform>
            <numerusform>%1 files were added.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>ImportFailed%1</source>
        <translation>
            <numerusform>%1 file could not be added.</numerusform>
            <numerusform>%1 files could not be added.</numerusform>
        </translation>
    </message>
    <message>
        <source>SaveFailed%1</source>
        <translation>Saving failed: %1</translation>
    </message>
    <message>
        <source>PicturesWithoutDatagenaucfh</source>
        <translation>the picture holds no temperature data.</translation>
    </message>
    <message>
        <source>NoneWritePermissionTckMXDXsG</source>
        <translation>the file cannot be written (no write permission).</translation>
    </message>
    <message>
        <source>TheFileNoLongerExists</source>
        <translation>the file no longer exists (it was moved or deleted after it was opened).</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>ElectricHeatMapMWjFjLDOX</source>
        <translation>Standard radiometric picture</translation>
    </message>
    <message>
        <source>SaveAs</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>ExportFailure</source>
        <translation>Export failed.</translation>
    </message>
    <message>
        <source>ExportSuccessful</source>
        <translation>Exported.</translation>
    </message>
    <message>
        <source>ChooseThePathrvTIdySvPfnjVtV</source>
        <translation>Choose the folder to save the pictures in</translation>
    </message>
</context>
<context>
    <name>Tarvik::TextRemark</name>
    <message>
        <source>TextRemark</source>
        <translation>Text remark</translation>
    </message>
</context>
<context>
    <name>Tarvik::VideoAnalyzWidgetMag</name>
    <message numerus="yes">
        <source>HeaderClaimsMoreFramesMsg</source>
        <translation>
            <numerusform>The video&apos;s header claims %1 frames, but the file holds %2 frame: the video is shown with the frame it holds.</numerusform>
            <numerusform>The video&apos;s header claims %1 frames, but the file holds %2 frames: the video is shown with the frames it holds.</numerusform>
        </translation>
    </message>
    <message>
        <source>VocabularyfailuresMsg</source>
        <translation>The video player failed.</translation>
    </message>
    <message>
        <source>ErrorCode</source>
        <translation>Error code</translation>
    </message>
    <message>
        <source>SorryThereIsSomethingWrongMsg</source>
        <translation>Sorry, something went wrong while preparing the video.</translation>
    </message>
    <message>
        <source>RegisteringforheatMsg</source>
        <translation>The camera was registering heat while this frame was recorded.</translation>
    </message>
    <message>
        <source>ImportingANewVideoWiatEHuij</source>
        <translation>Importing a new video closes the video being analysed. Continue?</translation>
    </message>
    <message>
        <source>ImportFile</source>
        <translation>Import file</translation>
    </message>
    <message>
        <source>ThermalImagingVideorSDDOtGaf</source>
        <translation>Thermal video</translation>
    </message>
    <message>
        <source>IsInvalidMaterialKaODWzboYK</source>
        <translation>%1 is not a valid material. </translation>
    </message>
    <message>
        <source>FailedToAddToWorkingmOYIptUr</source>
        <translation>It could not be added to the working area.</translation>
    </message>
    <message>
        <source>SomeFilesCannotBeAnaPFZgLvzn</source>
        <translation>Some files cannot be analysed.</translation>
    </message>
    <message>
        <source>Video is on the air,Msg</source>
        <translation>The video is playing. Stop it?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Video messageName</source>
        <translation>Video information</translation>
    </message>
    <message>
        <source>ThermAnalysisName</source>
        <translation>Temperature measurement</translation>
    </message>
    <message>
        <source>ThePathIsNotLimitedMsg</source>
        <translation>You have no permission to write there. Choose another folder or check the file&apos;s permissions.</translation>
    </message>
    <message>
        <source>SaveSuccess</source>
        <translation>Saved. </translation>
    </message>
    <message>
        <source>OpenFolder</source>
        <translation>Open folder</translation>
    </message>
    <message>
        <source>FilesHaveFailedMsg</source>
        <translation>The video could not be saved.</translation>
    </message>
    <message>
        <source>TheStorageOfDocumMsg</source>
        <translation>The video could not be saved under the new name.</translation>
    </message>
    <message>
        <source>knowButton</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The temperature dataName</source>
        <translation>TemperatureData</translation>
    </message>
    <message>
        <source>Guess the rulen temperature information</source>
        <translation>Export temperatures of rule</translation>
    </message>
    <message>
        <source>Export of temperature characteristic valuesName</source>
        <translation>Export temperature statistics</translation>
    </message>
    <message>
        <source>ExportSuccessful</source>
        <translation>Export finished. </translation>
    </message>
    <message>
        <source>ExportFailure</source>
        <translation>Export failed.</translation>
    </message>
    <message>
        <source>ErrorCode%1</source>
        <translation>Error code %1</translation>
    </message>
    <message>
        <source>ExportCancelled</source>
        <translation>Export cancelled. No file was written.</translation>
    </message>
    <message>
        <source>CopySuccessful</source>
        <translation>The parameters of the global rule were copied to all rules.</translation>
    </message>
    <message>
        <source>CopyFailed</source>
        <translation>The parameters of the global rule could not be copied.</translation>
    </message>
    <message>
        <source>ClearAllRulesMsg</source>
        <translation>Remove all measurement rules of this video?</translation>
    </message>
</context>
<context>
    <name>VideoAnalyzWidgetMag</name>
    <message>
        <source>VocabularyfailuresMsg</source>
        <translation>The video player failed.</translation>
    </message>
    <message>
        <source>ErrorCode</source>
        <translation>Error code</translation>
    </message>
    <message>
        <source>SorryThereIsSomethingWrongMsg</source>
        <translation>Sorry, something went wrong while preparing the video.</translation>
    </message>
    <message>
        <source>RegisteringforheatMsg</source>
        <translation>The camera was registering heat while this frame was recorded.</translation>
    </message>
    <message>
        <source>ImportingANewVideoWiatEHuij</source>
        <translation>Importing a new video closes the video being analysed. Continue?</translation>
    </message>
    <message>
        <source>ImportFile</source>
        <translation>Import file</translation>
    </message>
    <message>
        <source>ThermalImagingVideorSDDOtGaf</source>
        <translation>Thermal video</translation>
    </message>
    <message>
        <source>IsInvalidMaterialKaODWzboYK</source>
        <translation>%1 is not a valid material. </translation>
    </message>
    <message>
        <source>FailedToAddToWorkingmOYIptUr</source>
        <translation>It could not be added to the working area.</translation>
    </message>
    <message>
        <source>SomeFilesCannotBeAnaPFZgLvzn</source>
        <translation>Some files cannot be analysed.</translation>
    </message>
    <message>
        <source>Video is on the air,Msg</source>
        <translation>The video is playing. Stop it?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Video messageName</source>
        <translation>Video information</translation>
    </message>
    <message>
        <source>ThermAnalysisName</source>
        <translation>Temperature measurement</translation>
    </message>
    <message>
        <source>ClearAllRulesMsg</source>
        <translation>Remove all measurement rules of this video?</translation>
    </message>
    <message>
        <source>CopyFailed</source>
        <translation>The parameters of the global rule could not be copied.</translation>
    </message>
    <message>
        <source>CopySuccessful</source>
        <translation>The parameters of the global rule were copied to all rules.</translation>
    </message>
    <message>
        <source>ThePathIsNotLimitedMsg</source>
        <translation>You have no permission to write there. Choose another folder or check the file&apos;s permissions.</translation>
    </message>
    <message>
        <source>SaveSuccess</source>
        <translation>Saved. </translation>
    </message>
    <message>
        <source>OpenFolder</source>
        <translation>Open folder</translation>
    </message>
    <message>
        <source>FilesHaveFailedMsg</source>
        <translation>The video could not be saved.</translation>
    </message>
    <message>
        <source>TheStorageOfDocumMsg</source>
        <translation>The video could not be saved under the new name.</translation>
    </message>
    <message>
        <source>knowButton</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Guess the rulen temperature information</source>
        <translation>Export temperatures of rule</translation>
    </message>
    <message>
        <source>Export of temperature characteristic valuesName</source>
        <translation>Export temperature statistics</translation>
    </message>
    <message>
        <source>The temperature dataName</source>
        <translation>TemperatureData</translation>
    </message>
    <message>
        <source>ExportCancelled</source>
        <translation>Export cancelled. No file was written.</translation>
    </message>
    <message>
        <source>ExportSuccessful</source>
        <translation>Export finished. </translation>
    </message>
    <message>
        <source>ExportFailure</source>
        <translation>Export failed.</translation>
    </message>
    <message>
        <source>ErrorCode%1</source>
        <translation>Error code %1</translation>
    </message>
</context>
<context>
    <name>Tarvik::VideoAnlyzToolBar</name>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>ReaveTheVideoButton</source>
        <translation>Save video as</translation>
    </message>
    <message>
        <source>Digest the temperature data</source>
        <translation>Export temperature data</translation>
    </message>
    <message>
        <source>More</source>
        <translation>More</translation>
    </message>
    <message>
        <source>RBxVoafXsFOEAhaIFT</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>TheCustomPointXxcMEBunXwYHVn</source>
        <translation>Point (double-click to draw several)</translation>
    </message>
    <message>
        <source>LineCMNS82I1</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>PolygonPoWzHAfyYZuybcKQ</source>
        <translation>Polygon</translation>
    </message>
    <message>
        <source>PtgKWJYczWLecpXHRj</source>
        <translation>Delete rule</translation>
    </message>
    <message>
        <source>ClearRulesDeQkUYcvYe</source>
        <translation>Clear all rules</translation>
    </message>
    <message>
        <source>TemperatureCurve</source>
        <translation>Temperature curve</translation>
    </message>
    <message>
        <source>Technology of the ruButton</source>
        <translation>Rule chart</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>HistogramDCU1YPEP</source>
        <translation>Histogram</translation>
    </message>
    <message>
        <source>TheNumberOfRulesReachesAnUpperLimit</source>
        <translation>The number of rules has reached its limit.</translation>
    </message>
</context>
<context>
    <name>VideoAnlyzToolBar</name>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>ReaveTheVideoButton</source>
        <translation>Save video as</translation>
    </message>
    <message>
        <source>Digest the temperature data</source>
        <translation>Export temperature data</translation>
    </message>
    <message>
        <source>More</source>
        <translation>More</translation>
    </message>
    <message>
        <source>RBxVoafXsFOEAhaIFT</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>TheCustomPointXxcMEBunXwYHVn</source>
        <translation>Point (double-click to draw several)</translation>
    </message>
    <message>
        <source>LineCMNS82I1</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>PolygonPoWzHAfyYZuybcKQ</source>
        <translation>Polygon</translation>
    </message>
    <message>
        <source>PtgKWJYczWLecpXHRj</source>
        <translation>Delete rule</translation>
    </message>
    <message>
        <source>ClearRulesDeQkUYcvYe</source>
        <translation>Clear all rules</translation>
    </message>
    <message>
        <source>TemperatureCurve</source>
        <translation>Temperature curve</translation>
    </message>
    <message>
        <source>Technology of the ruButton</source>
        <translation>Rule chart</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>HistogramDCU1YPEP</source>
        <translation>Histogram</translation>
    </message>
    <message>
        <source>TheNumberOfRulesReachesAnUpperLimit</source>
        <translation>The number of rules has reached its limit.</translation>
    </message>
</context>
<context>
    <name>Tarvik::PlayProgressSlider</name>
    <message>
        <source>PlayVideo</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>A frameButton</source>
        <translation>Previous frame</translation>
    </message>
    <message>
        <source>Next frameButton</source>
        <translation>Next frame</translation>
    </message>
    <message>
        <source>ConfirmButton</source>
        <translation>Go to frame</translation>
    </message>
    <message>
        <source>Fix the speedButton</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Assign frameName</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>When computer performance fails, it turns on the mandatory frame switch</source>
        <translation>When the computer cannot keep up, frames are skipped to keep the pace</translation>
    </message>
    <message>
        <source>Forcing a frame jumpName</source>
        <translation>Skip frames</translation>
    </message>
</context>
<context>
    <name>PlayProgressSlider</name>
    <message>
        <source>PlayVideo</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>A frameButton</source>
        <translation>Previous frame</translation>
    </message>
    <message>
        <source>Next frameButton</source>
        <translation>Next frame</translation>
    </message>
    <message>
        <source>ConfirmButton</source>
        <translation>Go to frame</translation>
    </message>
    <message>
        <source>Fix the speedButton</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Assign frameName</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>When computer performance fails, it turns on the mandatory frame switch</source>
        <translation>When the computer cannot keep up, frames are skipped to keep the pace</translation>
    </message>
    <message>
        <source>Forcing a frame jumpName</source>
        <translation>Skip frames</translation>
    </message>
</context>
<context>
    <name>Tarvik::PlayControlBarWidget</name>
    <message>
        <source>PlayControlBarWidget</source>
        <translation>Play controls</translation>
    </message>
</context>
<context>
    <name>PlayControlBarWidget</name>
    <message>
        <source>PlayControlBarWidget</source>
        <translation>Play controls</translation>
    </message>
</context>
<context>
    <name>Tarvik::VideoInfoDock</name>
    <message>
        <source>ShootingTimemNWeGOCiNp</source>
        <translation>Shooting time</translation>
    </message>
    <message>
        <source>IR ResolutionName</source>
        <translation>IR resolution</translation>
    </message>
    <message>
        <source>Steaming the temperaName</source>
        <translation>Temperature range</translation>
    </message>
    <message>
        <source>LatitudeAndLongitude</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>AtAnAltitudeOfRvGUZsUzNc</source>
        <translation>Altitude</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>MagnificationOfLensName</source>
        <translation>Optical zoom</translation>
    </message>
    <message>
        <source>The frame rateName</source>
        <translation>Frame rate</translation>
    </message>
    <message>
        <source>Total frame countName</source>
        <translation>Frame count</translation>
    </message>
    <message>
        <source>For a long timeName</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>InstrumentModelgIjAkWrhgo</source>
        <translation>Device model</translation>
    </message>
    <message>
        <source>TheSerialNumberuFqfkekG</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>frameName</source>
        <translation> fps</translation>
    </message>
    <message>
        <source>north by eastName</source>
        <translation>North by east </translation>
    </message>
    <message>
        <source>due northName</source>
        <translation>Due north</translation>
    </message>
    <message>
        <source>south by eastName</source>
        <translation>South by east </translation>
    </message>
    <message>
        <source>due eastName</source>
        <translation>Due east</translation>
    </message>
    <message>
        <source>south by westName</source>
        <translation>South by west </translation>
    </message>
    <message>
        <source>due southName</source>
        <translation>Due south</translation>
    </message>
    <message>
        <source>north by westName</source>
        <translation>North by west </translation>
    </message>
    <message>
        <source>due westName</source>
        <translation>Due west</translation>
    </message>
</context>
<context>
    <name>VideoInfoDock</name>
    <message>
        <source>ShootingTimemNWeGOCiNp</source>
        <translation>Shooting time</translation>
    </message>
    <message>
        <source>IR ResolutionName</source>
        <translation>IR resolution</translation>
    </message>
    <message>
        <source>Steaming the temperaName</source>
        <translation>Temperature range</translation>
    </message>
    <message>
        <source>LatitudeAndLongitude</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>AtAnAltitudeOfRvGUZsUzNc</source>
        <translation>Altitude</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>MagnificationOfLensName</source>
        <translation>Optical zoom</translation>
    </message>
    <message>
        <source>The frame rateName</source>
        <translation>Frame rate</translation>
    </message>
    <message>
        <source>Total frame countName</source>
        <translation>Frame count</translation>
    </message>
    <message>
        <source>For a long timeName</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>InstrumentModelgIjAkWrhgo</source>
        <translation>Device model</translation>
    </message>
    <message>
        <source>TheSerialNumberuFqfkekG</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>frameName</source>
        <translation> fps</translation>
    </message>
    <message>
        <source>north by eastName</source>
        <translation>North by east </translation>
    </message>
    <message>
        <source>due northName</source>
        <translation>Due north</translation>
    </message>
    <message>
        <source>south by eastName</source>
        <translation>South by east </translation>
    </message>
    <message>
        <source>due eastName</source>
        <translation>Due east</translation>
    </message>
    <message>
        <source>south by westName</source>
        <translation>South by west </translation>
    </message>
    <message>
        <source>due southName</source>
        <translation>Due south</translation>
    </message>
    <message>
        <source>north by westName</source>
        <translation>North by west </translation>
    </message>
    <message>
        <source>due westName</source>
        <translation>Due west</translation>
    </message>
</context>
<context>
    <name>Tarvik::PseudoColorSettingWidget</name>
    <message>
        <source>PseudoColorSettingWidget</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>FocusingOnThe</source>
        <translation>Focus</translation>
    </message>
    <message>
        <source>HighlightqaBQcetIEH</source>
        <translation>Highlight</translation>
    </message>
    <message>
        <source>PseudoColorsRTUPcoEkZ</source>
        <translation>Palettes</translation>
    </message>
    <message>
        <source>HighTemperatureFocusZuWNKiXU</source>
        <translation>High temperature focus</translation>
    </message>
    <message>
        <source>LowTemperatureOnCveFsAYWQD</source>
        <translation>Low temperature focus</translation>
    </message>
    <message>
        <source>RangeFocusingQTdHRJEuu</source>
        <translation>Range focus</translation>
    </message>
    <message>
        <source>HighTemperatureHighlHehmumj</source>
        <translation>High temperature highlight</translation>
    </message>
    <message>
        <source>LowTemperatureHighlioiWsgBkr</source>
        <translation>Low temperature highlight</translation>
    </message>
    <message>
        <source>IntervalHighlightndLpVfBmWl</source>
        <translation>Interval highlight</translation>
    </message>
    <message>
        <source>HeatPreservationHighePwvZzZM</source>
        <translation>Heat preservation highlight</translation>
    </message>
    <message>
        <source>Incandescent</source>
        <translation>White hot</translation>
    </message>
    <message>
        <source>AndCold</source>
        <translation>Ice and fire</translation>
    </message>
    <message>
        <source>TheColoursOfTheRainbow</source>
        <translation>Rainbow</translation>
    </message>
    <message>
        <source>BlackHot</source>
        <translation>Black hot</translation>
    </message>
    <message>
        <source>RedES9CC4FA</source>
        <translation>Red hot</translation>
    </message>
    <message>
        <source>GreenHot</source>
        <translation>Green hot</translation>
    </message>
    <message>
        <source>Mix</source>
        <translation>Mix 1</translation>
    </message>
    <message>
        <source>FusionOfBjVjssxdzOPANqSS</source>
        <translation>Mix 2</translation>
    </message>
    <message>
        <source>ColourqNBTwQjclxIaLVx</source>
        <translation>Colour 1</translation>
    </message>
    <message>
        <source>ColourFlXBKemEfgxJNXn</source>
        <translation>Colour 2</translation>
    </message>
    <message>
        <source>DeepBrownrTKMuGsoLZLSKFSR</source>
        <translation>Dark brown</translation>
    </message>
    <message>
        <source>DarkBlue</source>
        <translation>Dark blue</translation>
    </message>
    <message>
        <source>IronOxideRed1</source>
        <translation>Iron red 1</translation>
    </message>
    <message>
        <source>IronOxideRed2</source>
        <translation>Iron red 2</translation>
    </message>
    <message>
        <source>TheRain</source>
        <translation>Rain</translation>
    </message>
    <message>
        <source>BlueRedName</source>
        <translation>Blue red</translation>
    </message>
    <message>
        <source>TheInputRangeIs</source>
        <translation>The input range is</translation>
    </message>
</context>
<context>
    <name>PseudoColorSettingWidget</name>
    <message>
        <source>PseudoColorSettingWidget</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>FocusingOnThe</source>
        <translation>Focus</translation>
    </message>
    <message>
        <source>HighlightqaBQcetIEH</source>
        <translation>Highlight</translation>
    </message>
    <message>
        <source>PseudoColorsRTUPcoEkZ</source>
        <translation>Palettes</translation>
    </message>
    <message>
        <source>HighTemperatureFocusZuWNKiXU</source>
        <translation>High temperature focus</translation>
    </message>
    <message>
        <source>LowTemperatureOnCveFsAYWQD</source>
        <translation>Low temperature focus</translation>
    </message>
    <message>
        <source>RangeFocusingQTdHRJEuu</source>
        <translation>Range focus</translation>
    </message>
    <message>
        <source>HighTemperatureHighlHehmumj</source>
        <translation>High temperature highlight</translation>
    </message>
    <message>
        <source>LowTemperatureHighlioiWsgBkr</source>
        <translation>Low temperature highlight</translation>
    </message>
    <message>
        <source>IntervalHighlightndLpVfBmWl</source>
        <translation>Interval highlight</translation>
    </message>
    <message>
        <source>HeatPreservationHighePwvZzZM</source>
        <translation>Heat preservation highlight</translation>
    </message>
    <message>
        <source>Incandescent</source>
        <translation>White hot</translation>
    </message>
    <message>
        <source>AndCold</source>
        <translation>Ice and fire</translation>
    </message>
    <message>
        <source>TheColoursOfTheRainbow</source>
        <translation>Rainbow</translation>
    </message>
    <message>
        <source>BlackHot</source>
        <translation>Black hot</translation>
    </message>
    <message>
        <source>RedES9CC4FA</source>
        <translation>Red hot</translation>
    </message>
    <message>
        <source>GreenHot</source>
        <translation>Green hot</translation>
    </message>
    <message>
        <source>Mix</source>
        <translation>Mix 1</translation>
    </message>
    <message>
        <source>FusionOfBjVjssxdzOPANqSS</source>
        <translation>Mix 2</translation>
    </message>
    <message>
        <source>ColourqNBTwQjclxIaLVx</source>
        <translation>Colour 1</translation>
    </message>
    <message>
        <source>ColourFlXBKemEfgxJNXn</source>
        <translation>Colour 2</translation>
    </message>
    <message>
        <source>DeepBrownrTKMuGsoLZLSKFSR</source>
        <translation>Dark brown</translation>
    </message>
    <message>
        <source>DarkBlue</source>
        <translation>Dark blue</translation>
    </message>
    <message>
        <source>IronOxideRed1</source>
        <translation>Iron red 1</translation>
    </message>
    <message>
        <source>IronOxideRed2</source>
        <translation>Iron red 2</translation>
    </message>
    <message>
        <source>TheRain</source>
        <translation>Rain</translation>
    </message>
    <message>
        <source>BlueRedName</source>
        <translation>Blue red</translation>
    </message>
    <message>
        <source>TheInputRangeIs</source>
        <translation>The input range is</translation>
    </message>
</context>
<context>
    <name>AnalysisResultDock</name>
    <message>
        <source>AnalysisResultDock</source>
        <translation>Analysis results</translation>
    </message>
    <message>
        <source>TemperatureMeasuremelqprMMLr</source>
        <translation>Rule temperatures</translation>
    </message>
    <message>
        <source>AreaCalculation</source>
        <translation>Area calculation</translation>
    </message>
    <message>
        <source>BasicTemperatureMeasnVLdBdID</source>
        <translation>Basic measurement parameters</translation>
    </message>
    <message>
        <source>GermaniumWindowParamiuiIzIeJ</source>
        <translation>External window parameters</translation>
    </message>
    <message>
        <source>DJAqHjsYlfElxPfHq</source>
        <translation>Rule parameters</translation>
    </message>
    <message>
        <source>TheInputRangeIs</source>
        <translation>Input range</translation>
    </message>
    <message>
        <source>LikeYuanSizeWLwaNTxqSEwmmrbo</source>
        <translation>Pixel size</translation>
    </message>
    <message>
        <source>FocalLength</source>
        <translation>Focal length</translation>
    </message>
    <message>
        <source>TemperatureMeasuringKTWOLjCh</source>
        <translation>Measuring distance</translation>
    </message>
    <message>
        <source>TheEnvironmentTemperCOFDvJQz</source>
        <translation>Ambient temp.</translation>
    </message>
    <message>
        <source>Humidity</source>
        <translation>Humidity</translation>
    </message>
    <message>
        <source>ExternalOpticalTransmittance</source>
        <translation>Window transmittance</translation>
    </message>
    <message>
        <source>ExternalOpticsWindowCorrection</source>
        <translation>Window temp.</translation>
    </message>
    <message>
        <source>Emissivity</source>
        <translation>Emissivity</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>ReflectingTheTemperaLWgPJKU</source>
        <translation>Reflected temp.</translation>
    </message>
    <message>
        <source>AlarmType</source>
        <translation>Alarm type</translation>
    </message>
    <message>
        <source>AlarmThreshold</source>
        <translation>Alarm threshold</translation>
    </message>
    <message>
        <source>SynchronizationRulePRgnwpXuG</source>
        <translation>Apply the global rule parameters to every rule</translation>
    </message>
    <message>
        <source>APersonsSkinypFkldYbZe</source>
        <translation>Human skin</translation>
    </message>
    <message>
        <source>PrintedCircuitBoardBkTTzTHVdx</source>
        <translation>Printed circuit board</translation>
    </message>
    <message>
        <source>CementConcretevWIUfTGBN</source>
        <translation>Concrete</translation>
    </message>
    <message>
        <source>CeramicHhcEkXBsWa</source>
        <translation>Ceramic</translation>
    </message>
    <message>
        <source>RubberfAgEXfxFnz</source>
        <translation>Rubber</translation>
    </message>
    <message>
        <source>ThePaintiHHnCjPyzt</source>
        <translation>Paint</translation>
    </message>
    <message>
        <source>WoodiBdlJiDiD</source>
        <translation>Wood</translation>
    </message>
    <message>
        <source>AsphaltkQqmrVvBCq</source>
        <translation>Asphalt</translation>
    </message>
    <message>
        <source>BrickwLTuPBWXCL</source>
        <translation>Brick</translation>
    </message>
    <message>
        <source>SandQFdgEzjxWh</source>
        <translation>Sand</translation>
    </message>
    <message>
        <source>SoilyNfMfFRxPX</source>
        <translation>Soil</translation>
    </message>
    <message>
        <source>CottonFabricyOzXmMqdWf</source>
        <translation>Cotton fabric</translation>
    </message>
    <message>
        <source>CardboardDHIwrFgmWi</source>
        <translation>Cardboard</translation>
    </message>
    <message>
        <source>BlankSheetOfPaperqqQORERXAn</source>
        <translation>Blank paper</translation>
    </message>
    <message>
        <source>Sui</source>
        <translation>Water</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>HighTemperatureIsGreaterThanThe</source>
        <translation>Maximum above the threshold</translation>
    </message>
    <message>
        <source>HighTemperatureIsLessThan</source>
        <translation>Maximum below the threshold</translation>
    </message>
    <message>
        <source>LowTemperatureIsGreaterThanThe</source>
        <translation>Minimum above the threshold</translation>
    </message>
    <message>
        <source>LowTemperatureIsLessThan</source>
        <translation>Minimum below the threshold</translation>
    </message>
    <message>
        <source>AverageTemperatureIstCfHLOLq</source>
        <translation>Average above the threshold</translation>
    </message>
    <message>
        <source>AverageTemperatureIsSfBbvhDO</source>
        <translation>Average below the threshold</translation>
    </message>
    <message>
        <source>micrometreName</source>
        <translation>µm</translation>
    </message>
    <message>
        <source>ConfigurableParameteVsbZzojO</source>
        <translation>Configurable parameters</translation>
    </message>
    <message>
        <source>RecovertotheorigiButton</source>
        <translation>Restore the original values</translation>
    </message>
    <message>
        <source>TheUpperAndLowerLimizXFXSpFD</source>
        <translation>A temperature difference below the first gear is shown green, from the first gear blue, from the second yellow and from the third red.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>QIZEhxibNRaGfLpRe</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>BKvSIaxQszNcmxCtfJ</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>ZdYeZEGPIxoeKEJNMQ</source>
        <translation>Average</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>TheDiagnosisOrBwMcWbz</source>
        <translation>Diagnosis</translation>
    </message>
    <message>
        <source>DPMFdIVQSpVaXwllsz</source>
        <translation>Not diagnosed</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>GeneralDefectsGVRSzKRiok</source>
        <translation>General defect</translation>
    </message>
    <message>
        <source>SeriousDefectHyrpkQThWC</source>
        <translation>Serious defect</translation>
    </message>
    <message>
        <source>EmergencyDefectsfovnmUGIeZ</source>
        <translation>Emergency defect</translation>
    </message>
    <message>
        <source>ToBeDeterminedCyIYoMsUWu</source>
        <translation>To be determined</translation>
    </message>
    <message>
        <source>TemperatureDifferencUERjilvX</source>
        <translation>Temperature difference warning (%1)</translation>
    </message>
    <message>
        <source>TemperatureDifferencUnitName</source>
        <translation>Temperature differences</translation>
    </message>
</context>
<context>
    <name>Tarvik::AnalysisResultDock</name>
    <message>
        <source>TheInputRangeIs</source>
        <translation>Input range</translation>
    </message>
    <message>
        <source>LikeYuanSizeWLwaNTxqSEwmmrbo</source>
        <translation>Pixel size</translation>
    </message>
    <message>
        <source>FocalLength</source>
        <translation>Focal length</translation>
    </message>
    <message>
        <source>TemperatureMeasuringKTWOLjCh</source>
        <translation>Measuring distance</translation>
    </message>
    <message>
        <source>TheEnvironmentTemperCOFDvJQz</source>
        <translation>Ambient temp.</translation>
    </message>
    <message>
        <source>Humidity</source>
        <translation>Humidity</translation>
    </message>
    <message>
        <source>ExternalOpticalTransmittance</source>
        <translation>Window transmittance</translation>
    </message>
    <message>
        <source>ExternalOpticsWindowCorrection</source>
        <translation>Window temp.</translation>
    </message>
    <message>
        <source>Emissivity</source>
        <translation>Emissivity</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>ReflectingTheTemperaLWgPJKU</source>
        <translation>Reflected temp.</translation>
    </message>
    <message>
        <source>AlarmType</source>
        <translation>Alarm type</translation>
    </message>
    <message>
        <source>AlarmThreshold</source>
        <translation>Alarm threshold</translation>
    </message>
    <message>
        <source>SynchronizationRulePRgnwpXuG</source>
        <translation>Apply the global rule parameters to every rule</translation>
    </message>
    <message>
        <source>APersonsSkinypFkldYbZe</source>
        <translation>Human skin</translation>
    </message>
    <message>
        <source>PrintedCircuitBoardBkTTzTHVdx</source>
        <translation>Printed circuit board</translation>
    </message>
    <message>
        <source>CementConcretevWIUfTGBN</source>
        <translation>Concrete</translation>
    </message>
    <message>
        <source>CeramicHhcEkXBsWa</source>
        <translation>Ceramic</translation>
    </message>
    <message>
        <source>RubberfAgEXfxFnz</source>
        <translation>Rubber</translation>
    </message>
    <message>
        <source>ThePaintiHHnCjPyzt</source>
        <translation>Paint</translation>
    </message>
    <message>
        <source>WoodiBdlJiDiD</source>
        <translation>Wood</translation>
    </message>
    <message>
        <source>AsphaltkQqmrVvBCq</source>
        <translation>Asphalt</translation>
    </message>
    <message>
        <source>BrickwLTuPBWXCL</source>
        <translation>Brick</translation>
    </message>
    <message>
        <source>SandQFdgEzjxWh</source>
        <translation>Sand</translation>
    </message>
    <message>
        <source>SoilyNfMfFRxPX</source>
        <translation>Soil</translation>
    </message>
    <message>
        <source>CottonFabricyOzXmMqdWf</source>
        <translation>Cotton fabric</translation>
    </message>
    <message>
        <source>CardboardDHIwrFgmWi</source>
        <translation>Cardboard</translation>
    </message>
    <message>
        <source>BlankSheetOfPaperqqQORERXAn</source>
        <translation>Blank paper</translation>
    </message>
    <message>
        <source>Sui</source>
        <translation>Water</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>HighTemperatureIsGreaterThanThe</source>
        <translation>Maximum above the threshold</translation>
    </message>
    <message>
        <source>HighTemperatureIsLessThan</source>
        <translation>Maximum below the threshold</translation>
    </message>
    <message>
        <source>LowTemperatureIsGreaterThanThe</source>
        <translation>Minimum above the threshold</translation>
    </message>
    <message>
        <source>LowTemperatureIsLessThan</source>
        <translation>Minimum below the threshold</translation>
    </message>
    <message>
        <source>AverageTemperatureIstCfHLOLq</source>
        <translation>Average above the threshold</translation>
    </message>
    <message>
        <source>AverageTemperatureIsSfBbvhDO</source>
        <translation>Average below the threshold</translation>
    </message>
    <message>
        <source>micrometreName</source>
        <translation>µm</translation>
    </message>
    <message>
        <source>BasicTemperatureMeasnVLdBdID</source>
        <translation>Basic measurement parameters</translation>
    </message>
    <message>
        <source>ConfigurableParameteVsbZzojO</source>
        <translation>Configurable parameters</translation>
    </message>
    <message>
        <source>DJAqHjsYlfElxPfHq</source>
        <translation>Rule parameters</translation>
    </message>
    <message>
        <source>RecovertotheorigiButton</source>
        <translation>Restore the original values</translation>
    </message>
    <message>
        <source>TheUpperAndLowerLimizXFXSpFD</source>
        <translation>A temperature difference below the first gear is shown green, from the first gear blue, from the second yellow and from the third red.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>QIZEhxibNRaGfLpRe</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>BKvSIaxQszNcmxCtfJ</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>ZdYeZEGPIxoeKEJNMQ</source>
        <translation>Average</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>TheDiagnosisOrBwMcWbz</source>
        <translation>Diagnosis</translation>
    </message>
    <message>
        <source>DPMFdIVQSpVaXwllsz</source>
        <translation>Not diagnosed</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>GeneralDefectsGVRSzKRiok</source>
        <translation>General defect</translation>
    </message>
    <message>
        <source>SeriousDefectHyrpkQThWC</source>
        <translation>Serious defect</translation>
    </message>
    <message>
        <source>EmergencyDefectsfovnmUGIeZ</source>
        <translation>Emergency defect</translation>
    </message>
    <message>
        <source>ToBeDeterminedCyIYoMsUWu</source>
        <translation>To be determined</translation>
    </message>
    <message>
        <source>TemperatureDifferencUERjilvX</source>
        <translation>Temperature difference warning (%1)</translation>
    </message>
    <message>
        <source>TemperatureDifferencUnitName</source>
        <translation>Temperature differences</translation>
    </message>
</context>
<context>
    <name>Tarvik::CIconToolButtonEx</name>
    <message>
        <source>PackUpH3S1B9OO</source>
        <translation>Fold</translation>
    </message>
    <message>
        <source>Expand</source>
        <translation>Expand</translation>
    </message>
</context>
<context>
    <name>CIconToolButtonEx</name>
    <message>
        <source>PackUpH3S1B9OO</source>
        <translation>Fold</translation>
    </message>
    <message>
        <source>Expand</source>
        <translation>Expand</translation>
    </message>
</context>
<context>
    <name>Tarvik::EditorMainFrame</name>
    <message>
        <source>StartFilesNeedToolModeMsg</source>
        <translation>The files, folder or batch file of the command line are opened in tool mode only (-t with --openFrom studio or inspector): nothing is opened.</translation>
    </message>
    <message>
        <source>StartFilesNeedLauncherMsg</source>
        <translation>Tool mode opens nothing without a launching application: --openFrom studio opens the file (-F) or folder (-D), --openFrom inspector the work file (-F or --jsonFile).</translation>
    </message>
    <message>
        <source>StartBatchFileNotForStudioMsg</source>
        <translation>A batch file (--jsonFile) is a work file of the inspection application: a start from the studio opens the file (-F) or folder (-D) only; nothing is opened.</translation>
    </message>
    <message>
        <source>UserManual</source>
        <translation>User manual</translation>
    </message>
    <message>
        <source>SetButton</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>MaterialLibraryvkYVbtYqM</source>
        <translation>Library</translation>
    </message>
    <message>
        <source>MaterialAnalysisFVDWaXdAy</source>
        <translation>Analysis</translation>
    </message>
    <message>
        <source>VideoAnalysistGpckWrxHkPfEVir</source>
        <translation>Video analysis</translation>
    </message>
    <message>
        <source>UVCANALYSISName</source>
        <translation>Live camera analysis</translation>
    </message>
    <message>
        <source>UVC_AnalysisName</source>
        <translation>Live camera</translation>
    </message>
    <message>
        <source>ReportButton</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>Caution</source>
        <translation>Caution</translation>
    </message>
    <message>
        <source>UnsavedDataWillBeLosvfxLfsck</source>
        <translation>Unsaved data will be lost. Exit anyway?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>OpeningUserManualFaiLoqtGRv</source>
        <translation>No user manual address is set for this installation. Try to open it anyway?</translation>
    </message>
    <message>
        <source>Open failed.Please cMsg</source>
        <translation>The user manual could not be opened. Please open this address in a web browser: %1</translation>
    </message>
    <message>
        <source>CopyTheAddressiknVYxloHu</source>
        <translation>Copy the address</translation>
    </message>
    <message>
        <source>CopySuccessful</source>
        <translation>The address was copied.</translation>
    </message>
    <message>
        <source>CopyFailed</source>
        <translation>The address could not be copied.</translation>
    </message>
    <message>
        <source>PathDoesNotExistukhSQzcfsa</source>
        <translation>The path &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>NoWorkFileGivenMsg</source>
        <translation>No work file was given (-F or --jsonFile): nothing is opened.</translation>
    </message>
    <message>
        <source>WorkFileCannotBeOpenedMsg</source>
        <translation>The work file &quot;%1&quot; could not be opened: %2.</translation>
    </message>
    <message>
        <source>WorkFileTooLargeMsg</source>
        <translation>The work file &quot;%1&quot; is larger than 64 MiB and is not read.</translation>
    </message>
    <message>
        <source>WorkFileIsNoWorkFileMsg</source>
        <translation>The work file &quot;%1&quot; could not be read: %2.</translation>
    </message>
    <message>
        <source>WorkFileNamesNoPicturesMsg</source>
        <translation>The work file &quot;%1&quot; names no pictures (no entry of &quot;picGroupList&quot; has &quot;picPaths&quot;): nothing is opened.</translation>
    </message>
    <message>
        <source>FolderHoldsNoPicturesMsg</source>
        <translation>The folder &quot;%1&quot; holds no pictures (.jpg, .jpeg): nothing is opened.</translation>
    </message>
    <message>
        <source>FolderHoldsOnlyVideosMsg</source>
        <translation>The folder &quot;%1&quot; holds no pictures (.jpg, .jpeg), only videos, which open one at a time as the file (-F): nothing is opened.</translation>
    </message>
</context>
<context>
    <name>EditorMainFrame</name>
    <message>
        <source>UserManual</source>
        <translation>User manual</translation>
    </message>
    <message>
        <source>SetButton</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>MaterialLibraryvkYVbtYqM</source>
        <translation>Library</translation>
    </message>
    <message>
        <source>MaterialAnalysisFVDWaXdAy</source>
        <translation>Analysis</translation>
    </message>
    <message>
        <source>VideoAnalysistGpckWrxHkPfEVir</source>
        <translation>Video analysis</translation>
    </message>
    <message>
        <source>UVCANALYSISName</source>
        <translation>Live camera analysis</translation>
    </message>
    <message>
        <source>UVC_AnalysisName</source>
        <translation>Live camera</translation>
    </message>
    <message>
        <source>ReportButton</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>Caution</source>
        <translation>Caution</translation>
    </message>
    <message>
        <source>UnsavedDataWillBeLosvfxLfsck</source>
        <translation>Unsaved data will be lost. Exit anyway?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>OpeningUserManualFaiLoqtGRv</source>
        <translation>No user manual address is set for this installation. Try to open it anyway?</translation>
    </message>
    <message>
        <source>Open failed.Please cMsg</source>
        <translation>The user manual could not be opened. Please open this address in a web browser: %1</translation>
    </message>
    <message>
        <source>CopyTheAddressiknVYxloHu</source>
        <translation>Copy the address</translation>
    </message>
    <message>
        <source>CopySuccessful</source>
        <translation>The address was copied.</translation>
    </message>
    <message>
        <source>CopyFailed</source>
        <translation>The address could not be copied.</translation>
    </message>
    <message>
        <source>PathDoesNotExistukhSQzcfsa</source>
        <translation>The path &quot;%1&quot; does not exist.</translation>
    </message>
</context>
<context>
    <name>EditorMainFrameClass</name>
    <message>
        <source>EditorMainFrame</source>
        <translation>Calidrex Analyzer</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimize</translation>
    </message>
    <message>
        <source>QBZjHyJHmsJHnsBnOr</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>Tarvik::VideoPlayWidget</name>
    <message>
        <source>VideoPlayWidget</source>
        <translation>Video view</translation>
    </message>
    <message>
        <source>Digest the temperature data</source>
        <translation>Export temperature data</translation>
    </message>
    <message>
        <source>TemperatureIsPseudocmmFZGxQp</source>
        <translation>Temperature colour bar</translation>
    </message>
</context>
<context>
    <name>VideoPlayWidget</name>
    <message>
        <source>VideoPlayWidget</source>
        <translation>Video view</translation>
    </message>
    <message>
        <source>Digest the temperature data</source>
        <translation>Export temperature data</translation>
    </message>
    <message>
        <source>TemperatureIsPseudocmmFZGxQp</source>
        <translation>Temperature colour bar</translation>
    </message>
</context>
<context>
    <name>Tarvik::VideoPlayerWidget</name>
    <message>
        <source>VideoPlayerWidget</source>
        <translation>Video player</translation>
    </message>
    <message>
        <source>Thermotime curveName</source>
        <translation>Temperature over time</translation>
    </message>
    <message>
        <source>DegreeC</source>
        <translation>°C</translation>
    </message>
    <message>
        <source>xYyCxaTr</source>
        <translation>K</translation>
    </message>
    <message>
        <source>DegreeF</source>
        <translation>°F</translation>
    </message>
</context>
<context>
    <name>VideoPlayerWidget</name>
    <message>
        <source>VideoPlayerWidget</source>
        <translation>Video player</translation>
    </message>
    <message>
        <source>Thermotime curveName</source>
        <translation>Temperature over time</translation>
    </message>
    <message>
        <source>DegreeC</source>
        <translation>°C</translation>
    </message>
    <message>
        <source>xYyCxaTr</source>
        <translation>K</translation>
    </message>
    <message>
        <source>DegreeF</source>
        <translation>°F</translation>
    </message>
</context>
<context>
    <name>Tarvik::SaveAsDialog</name>
    <message>
        <source>SzfSYRBkMIjBUZNOak</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>PictureQuality</source>
        <translation>Picture quality</translation>
    </message>
    <message>
        <source>KGrKBOSnnmhTYbpIXv</source>
        <translation>Full quality</translation>
    </message>
    <message>
        <source>NjOLUTYmAoIqXwWcO</source>
        <translation>Reduced size</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>UndoMerge</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>SaveAsDialog</name>
    <message>
        <source>SzfSYRBkMIjBUZNOak</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>PictureQuality</source>
        <translation>Picture quality</translation>
    </message>
    <message>
        <source>KGrKBOSnnmhTYbpIXv</source>
        <translation>Full quality</translation>
    </message>
    <message>
        <source>NjOLUTYmAoIqXwWcO</source>
        <translation>Reduced size</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>UndoMerge</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Tarvik::ExportPicDialog</name>
    <message>
        <source>DerivedTypeqNblxPyRgNqhwhD</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>ImageFileNameZoSTjJZAIZKeexd</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>The O.K. photonName</source>
        <translation>Visible picture</translation>
    </message>
    <message>
        <source>ThermalImageNamermvKywjGeRvm</source>
        <translation>Thermal picture</translation>
    </message>
    <message>
        <source>LocationSLYKJQ8Q</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>ExportPicture</source>
        <translation>Export picture</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>UndoMerge</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ThermalAndVisibleImaEPfhiJIh</source>
        <translation>Thermal and visible pictures</translation>
    </message>
    <message>
        <source>OnlyThermalImagesCtKvLGdEfQV</source>
        <translation>Thermal picture only</translation>
    </message>
    <message>
        <source>Just visible light pName</source>
        <translation>Visible picture only</translation>
    </message>
    <message>
        <source>ChooseThePathrvTIdySvPfnjVtV</source>
        <translation>Choose a folder</translation>
    </message>
</context>
<context>
    <name>ExportFieldChecks</name>
    <message>
        <source>PromptU8IQO549</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>TheFilePathIsTooLong</source>
        <translation>The folder path is too long.</translation>
    </message>
    <message>
        <source>TheFileNameCannotBeEswZZNxhZ</source>
        <translation>The file name cannot be empty.</translation>
    </message>
    <message>
        <source>IllegalSpace5OHVM57N</source>
        <translation>The name cannot consist of blanks only.</translation>
    </message>
    <message>
        <source>FileNameHasSeparatorMsg</source>
        <translation>The name cannot contain / or \.</translation>
    </message>
    <message>
        <source>TheSavePathCannotBeEriGCTdR</source>
        <translation>The folder cannot be empty.</translation>
    </message>
    <message>
        <source>TheFolderWhereTheFilbLZbJdjV</source>
        <translation>The folder does not exist.</translation>
    </message>
    <message>
        <source>DirectoryWritesWithovNBIbbtM</source>
        <translation>The folder cannot be written.</translation>
    </message>
    <message>
        <source>InsufficientDiskSpacevbnDqtcm</source>
        <translation>There is not enough free disk space.</translation>
    </message>
    <message>
        <source>Caution</source>
        <translation>Caution</translation>
    </message>
    <message>
        <source>TheFileAlreadyExistselsWvfIh</source>
        <translation>The file already exists. Replace it?</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>UndoMerge</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Tarvik::ExportTempMatrix</name>
    <message>
        <source>DerivedTemperatureMaCVqxhyJt</source>
        <translation>Export temperature matrix</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>UndoMerge</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ChooseThePathrvTIdySvPfnjVtV</source>
        <translation>Choose a folder</translation>
    </message>
</context>
<context>
    <name>ExportTempMatrix</name>
    <message>
        <source>DerivedTemperatureMaCVqxhyJt</source>
        <translation>Export temperature matrix</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>UndoMerge</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ChooseThePathrvTIdySvPfnjVtV</source>
        <translation>Choose a folder</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>TheGlobalMatrixDHxqIORjOg</source>
        <translation>Whole-picture matrix</translation>
    </message>
    <message>
        <source>RegularTemperatureMabIukWDZU</source>
        <translation>Rule matrices</translation>
    </message>
    <message>
        <source>TemperatureMeasuremeFHfJgxHq</source>
        <translation>Temperature information</translation>
    </message>
    <message>
        <source>DetailInfo</source>
        <translation>Detail information</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>LocationSLYKJQ8Q</source>
        <translation>Folder</translation>
    </message>
</context>
<context>
    <name>ExportPicDialog</name>
    <message>
        <source>DerivedTypeqNblxPyRgNqhwhD</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>ImageFileNameZoSTjJZAIZKeexd</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>The O.K. photonName</source>
        <translation>Visible picture</translation>
    </message>
    <message>
        <source>ThermalImageNamermvKywjGeRvm</source>
        <translation>Thermal picture</translation>
    </message>
    <message>
        <source>LocationSLYKJQ8Q</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>ExportPicture</source>
        <translation>Export picture</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>UndoMerge</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ThermalAndVisibleImaEPfhiJIh</source>
        <translation>Thermal and visible pictures</translation>
    </message>
    <message>
        <source>OnlyThermalImagesCtKvLGdEfQV</source>
        <translation>Thermal picture only</translation>
    </message>
    <message>
        <source>Just visible light pName</source>
        <translation>Visible picture only</translation>
    </message>
    <message>
        <source>ChooseThePathrvTIdySvPfnjVtV</source>
        <translation>Choose a folder</translation>
    </message>
</context>
<context>
    <name>Tarvik::CoverPage</name>
    <message>
        <source>CancelButton</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>VideoExportTempMatrixDlg</name>
    <message>
        <source>VideoExportTempMatrixDlg</source>
        <translation>Temperature export</translation>
    </message>
    <message>
        <source>Live the hottest data set</source>
        <translation>Export type</translation>
    </message>
    <message>
        <source>The temperature matrName</source>
        <translation>Temperature matrix</translation>
    </message>
    <message>
        <source>The temperature counName</source>
        <translation>Temperature statistics</translation>
    </message>
    <message>
        <source>Rules of ChoiceName</source>
        <translation>Choose rules</translation>
    </message>
    <message>
        <source>SelectAll</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Choose the frameName</source>
        <translation>Choose frames</translation>
    </message>
    <message>
        <source>All framesName</source>
        <translation>All frames</translation>
    </message>
    <message>
        <source>A self-defined frameName</source>
        <translation>Custom frames</translation>
    </message>
    <message>
        <source>Born frameName</source>
        <translation>Start frame</translation>
    </message>
    <message>
        <source>Close frameName</source>
        <translation>End frame</translation>
    </message>
</context>
<context>
    <name>Tarvik::VideoExportTempMatrixDlg</name>
    <message>
        <source>Digest the temperature data</source>
        <translation>Export temperature data</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>CancelButton</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>TheRulesgGtxqdma</source>
        <translation>Rule</translation>
    </message>
    <message>
        <source>TheHighTemperatureuIEkCsoA</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>TheLowTemperatureDHmGCtpx</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>TheAverageTemperatureLrWRIyq</source>
        <translation>Average</translation>
    </message>
    <message>
        <source>Please pick a rule at least</source>
        <translation>Choose at least one rule.</translation>
    </message>
    <message>
        <source>Please choose at least one curve</source>
        <translation>Choose at least one curve.</translation>
    </message>
    <message>
        <source>The frame number is %1-%2</source>
        <translation>The frame number must be between %1 and %2.</translation>
    </message>
    <message>
        <source>The finished frame must be bigger or equal to the start of the frame</source>
        <translation>The end frame must not be before the start frame.</translation>
    </message>
</context>
<context>
    <name>VideoSaveAsPathCfgDlg</name>
    <message>
        <source>RemixAsName</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>CancelButton</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>FilePathError</source>
        <translation>The folder does not exist.</translation>
    </message>
</context>
<context>
    <name>RecordVideoPathCfgDlg</name>
    <message>
        <source>TheTargetPathIsSmallMsg</source>
        <translation>The recording folder has less than %1 free</translation>
    </message>
    <message>
        <source>LocationSLYKJQ8Q</source>
        <translation>Location</translation>
    </message>
</context>
<context>
    <name>Tarvik::RecordVideoFrameRateCfgDlg</name>
    <message>
        <source>ShareFrameName</source>
        <translation>Recording frame rate</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>CancelButton</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>TheFrameRateOfTheVideoMsg</source>
        <translation>Recording frame rate (%1)</translation>
    </message>
    <message>
        <source>PleaseEnterTheFrameMsg</source>
        <translation>Enter a frame rate within the range shown.</translation>
    </message>
    <message>
        <source>knowButton</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>Tarvik::RecordVideoPathCfgDlg</name>
    <message>
        <source>TheDefaultPathHasSmallName</source>
        <translation>Recording folder</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>FilePathError</source>
        <translation>The folder does not exist.</translation>
    </message>
    <message>
        <source>DirectoryWritesWithovNBIbbtM</source>
        <translation>The folder cannot be read or written.</translation>
    </message>
    <message>
        <source>TheMemoryIsLessMsg</source>
        <translation>Less than %1 free on this drive.</translation>
    </message>
</context>
<context>
    <name>Tarvik::UvcRecordVideoWidget</name>
    <message>
        <source>GoAheadAndStartButton</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>StopRecordingButton</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>SaveSnapshotsButton</source>
        <translation>Photo</translation>
    </message>
    <message>
        <source>VideoReciseName</source>
        <translation>Resolution: %1</translation>
    </message>
    <message>
        <source>TheFrameRateOfName</source>
        <translation>Camera frame rate (%1)</translation>
    </message>
    <message>
        <source>RecordingTimeName</source>
        <translation>Recording time:</translation>
    </message>
    <message>
        <source>Frame rate change faMsg</source>
        <translation>The camera refused %3 fps. Enter another rate of %1 to %2 fps.</translation>
    </message>
    <message>
        <source>EnterFrameRateMsg</source>
        <translation>Enter a frame rate of %1 to %2 fps.</translation>
    </message>
    <message>
        <source>TheRecordingProcesMsg</source>
        <translation>Super resolution is switched off while recording. Start the recording?</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>UndoMerge</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>RegisteringforheatMsg</source>
        <translation>The camera is getting ready, please wait...</translation>
    </message>
</context>
<context>
    <name>uvcRecordVideoWidget</name>
    <message>
        <source>uvcRecordVideoWidget</source>
        <translation>Recording</translation>
    </message>
    <message>
        <source>TimeframerateMsg</source>
        <translation>Arrival frame rate:</translation>
    </message>
    <message>
        <source>RenderingframerateName</source>
        <translation>Display frame rate:</translation>
    </message>
    <message>
        <source>RecordingStateName</source>
        <translation>State:</translation>
    </message>
    <message>
        <source>RecordingMsg</source>
        <translation>Recording</translation>
    </message>
    <message>
        <source>EmovedName</source>
        <translation>Not recording</translation>
    </message>
    <message>
        <source>temperature rangeName</source>
        <translation>Temperature range</translation>
    </message>
    <message>
        <source>The frame rateName</source>
        <translation>Recording frame rate</translation>
    </message>
    <message>
        <source>Self-definedName</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>DownButton</source>
        <translation>Apply</translation>
    </message>
</context>
<context>
    <name>Tarvik::UvcAnalyzeToolBar</name>
    <message>
        <source>RBxVoafXsFOEAhaIFT</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>TheCustomPointXxcMEBunXwYHVn</source>
        <translation>Point (double-click to draw several)</translation>
    </message>
    <message>
        <source>LineCMNS82I1</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>BrokenLineCxbMGmJAhY</source>
        <translation>Broken line</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>PolygonPoWzHAfyYZuybcKQ</source>
        <translation>Polygon</translation>
    </message>
    <message>
        <source>Technology of the ruButton</source>
        <translation>Rule chart</translation>
    </message>
    <message>
        <source>RealtimeTemperatureCuLfRVjg</source>
        <translation>Real-time temperature curve</translation>
    </message>
    <message>
        <source>Rotating</source>
        <translation>Rotate</translation>
    </message>
    <message>
        <source>ISR functionName2</source>
        <translation>Super resolution</translation>
    </message>
    <message>
        <source>OriginalResolution</source>
        <translation>Original size</translation>
    </message>
    <message>
        <source>Self-adaptive</source>
        <translation>Fit to window</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>HistogramDCU1YPEP</source>
        <translation>Histogram</translation>
    </message>
    <message>
        <source>TheNumberOfRulesReachesAnUpperLimit</source>
        <translation>The number of rules has reached its limit (32)</translation>
    </message>
</context>
<context>
    <name>Tarvik::UvcAnalyzeCentralWidget</name>
    <message>
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>TheTemperature</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>RealtimeTemperatureCuLfRVjg</source>
        <translation>Real-time temperature curve</translation>
    </message>
    <message>
        <source>ThecurvesthawereMsg</source>
        <translation>Hide the curve? Its data will be discarded.</translation>
    </message>
    <message>
        <source>ThecurvesthatwereMsg</source>
        <translation>The real-time curve&apos;s data will be discarded. Continue?</translation>
    </message>
    <message>
        <source>curvesthawereMsgnrth</source>
        <translation>Connecting another camera discards the real-time curve&apos;s data. Continue?</translation>
    </message>
    <message>
        <source>Recording, please stName</source>
        <translation>Recording is running. Please stop the recording first.</translation>
    </message>
</context>
<context>
    <name>Tarvik::UvcAnalyzWidgetMag</name>
    <message>
        <source>ThermAnalysisName</source>
        <translation>Temperature measurement</translation>
    </message>
    <message>
        <source>DifficultationfailuMsgError</source>
        <translation>The live stream failed [%1, %2]</translation>
    </message>
    <message>
        <source>ConcertedabnormalitMsg</source>
        <translation>The camera was disconnected</translation>
    </message>
    <message>
        <source>TheFrameRateHasBeenRevisedToMsg</source>
        <translation>The frame rate was changed to %1</translation>
    </message>
    <message>
        <source>RecordingIsOverMsg</source>
        <translation>Recording stopped: less than 4 GB of disk space left</translation>
    </message>
    <message>
        <source>TheVideoCannotBePalyMsg</source>
        <translation>The recording could not be stopped properly; the video may not play.</translation>
    </message>
    <message>
        <source>TheVideoIsBiggerMsg</source>
        <translation>The recording reached its size limit and was stopped.</translation>
    </message>
    <message numerus="yes">
        <source>RecordingRecoveredAtStartMsg</source>
        <translation>
            <numerusform>The recording %1 was left unfinished and has been recovered: %2 s, %3 frame.</numerusform>
            <numerusform>The recording %1 was left unfinished and has been recovered: %2 s, %3 frames.</numerusform>
        </translation>
    </message>
    <message>
        <source>RecordingNotRecoveredAtStartMsg</source>
        <translation>The unfinished recording %1 could not be recovered; it is kept as it is.</translation>
    </message>
    <message numerus="yes">
        <source>DroppedFramesMsg</source>
        <translation>
            <numerusform>%1 frame was not recorded: the disk did not keep up.</numerusform>
            <numerusform>%1 frames were not recorded: the disk did not keep up.</numerusform>
        </translation>
    </message>
    <message>
        <source>DifficultationFailuMsg</source>
        <translation>The recording failed and was stopped.</translation>
    </message>
    <message>
        <source>RecordingFailed</source>
        <translation>The recording could not be started.</translation>
    </message>
    <message>
        <source>ExportSuccessful</source>
        <translation>Saved. </translation>
    </message>
    <message>
        <source>OpenFolder</source>
        <translation>Open folder</translation>
    </message>
    <message>
        <source>OpenFile</source>
        <translation>Open folder</translation>
    </message>
    <message>
        <source>knowButton</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>CopyFailed</source>
        <translation>There are no rules to copy the global parameters to.</translation>
    </message>
    <message>
        <source>CopySuccessful</source>
        <translation>The global parameters were copied to all rules.</translation>
    </message>
    <message>
        <source>ClearAllRulesMsg</source>
        <translation>Remove all measurement rules from the live picture?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Temperature measuremMsg</source>
        <translation>The camera's temperature range could not be changed.</translation>
    </message>
    <message>
        <source>CaptureFailed</source>
        <translation>Capture failed</translation>
    </message>
    <message>
        <source>CaptureFailedMsg</source>
        <translation>The picture was saved as %1. </translation>
    </message>
    <message>
        <source>Start Recording Temp Data.</source>
        <translation>Recording the temperature data.</translation>
    </message>
    <message>
        <source>Stop Recording Temp Data.</source>
        <translation>The temperature data recording stopped.</translation>
    </message>
    <message>
        <source>ExportFailure</source>
        <translation>Export failed.</translation>
    </message>
    <message>
        <source>ErrorCode%1</source>
        <translation>Error code %1</translation>
    </message>
    <message>
        <source>The temperature dataName</source>
        <translation>TemperatureData</translation>
    </message>
</context>
<context>
    <name>Tarvik::UVCAnalyzTabWindow</name>
    <message>
        <source>UVC is previewing whMsg</source>
        <translation>A camera is streaming. Stop it and quit?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>UvcAnalyzeCentralWidget</name>
    <message>
        <source>UvcAnalyzeCentralWidget</source>
        <translation>Live camera</translation>
    </message>
</context>
<context>
    <name>Tarvik::VideoSaveAsPathCfgDlg</name>
    <message>
        <source>RemixAsName</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>CancelButton</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>FilePathError</source>
        <translation>The folder does not exist.</translation>
    </message>
</context>
<context>
    <name>videoSaveAsPathCfgDlg</name>
    <message>
        <source>videoSaveAsPathCfgDlg</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>LocationSLYKJQ8Q</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>TheMemoryIsLessMsg</source>
        <translation>Less than %1 free on this drive.</translation>
    </message>
</context>
<context>
    <name>Tarvik::USBDevice</name>
    <message>
        <source>ThermomicgroupName</source>
        <translation>Camera module</translation>
    </message>
    <message>
        <source>PassonthermometerMsg</source>
        <translation>USB camera</translation>
    </message>
</context>
<context>
    <name>Tarvik::UvcConnectWidget</name>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>NodeviceconnectName</source>
        <translation>No camera connected</translation>
    </message>
    <message>
        <source>DisconnectThe</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>InstrumentSerialNumbhFPKCCjK</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>Refreshed</source>
        <translation>Camera list refreshed</translation>
    </message>
    <message>
        <source>RefreshFailed</source>
        <translation>The camera list could not be refreshed</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>UndoMerge</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Confirm to replace tMsg</source>
        <translation>Replace the camera?</translation>
    </message>
    <message>
        <source>the current device iName</source>
        <translation>The current camera is disconnected and the chosen one is connected.</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>Ecclesiasms failMsg</source>
        <translation>Login failed</translation>
    </message>
    <message>
        <source>knowButton</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>newdevicedetectedMsg</source>
        <translation>A new camera was detected</translation>
    </message>
    <message>
        <source>TryingtoseeiftheMsg</source>
        <translation>A camera was unplugged and the live view stopped. Connect the current camera again?</translation>
    </message>
    <message>
        <source>ConconnectionButton</source>
        <translation>Reconnect</translation>
    </message>
    <message>
        <source>CancelButton</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Tarvik::UvcPopUpWidget</name>
    <message>
        <source>No device is detecteName</source>
        <translation>No camera detected</translation>
    </message>
</context>
<context>
    <name>Tarvik::UvcListViewItem</name>
    <message>
        <source>Connect</source>
        <translation>Connect</translation>
    </message>
</context>
<context>
    <name>USBTestWidget</name>
    <message>
        <source>刷新设备列表</source>
        <translation>Refresh device list</translation>
    </message>
    <message>
        <source>连接设备</source>
        <translation>Connect device</translation>
    </message>
    <message>
        <source>取流</source>
        <translation>Take stream</translation>
    </message>
    <message>
        <source>停止取流</source>
        <translation>Stop taking stream</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>TestingPersonnelDVrGyLFfqF</source>
        <translation>Testing personnel:</translation>
    </message>
    <message>
        <source>AudityxQyOrKVY</source>
        <translation>Audit:</translation>
    </message>
    <message>
        <source>TheFileName</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Remark</source>
        <translation>Remark</translation>
    </message>
</context>
<context>
    <name>Tarvik::SummaryPageItemObj</name>
    <message>
        <source>SummaryPageYqpmBgbduR</source>
        <translation>Summary</translation>
    </message>
</context>
<context>
    <name>Tarvik::ContentPageItemObj</name>
    <message>
        <source>NoTemplateChBGpSGtxX</source>
        <translation>No template</translation>
    </message>
</context>
<context>
    <name>Tarvik::CoverPageItemObj</name>
    <message>
        <source>Thermo-imaging reporName</source>
        <translation>Thermal imaging report</translation>
    </message>
    <message>
        <source>TheCoverPagekICbwtNWrg</source>
        <translation>Cover</translation>
    </message>
</context>
<context>
    <name>Tarvik::AppendixPageItemObj</name>
    <message>
        <source>TheAppendixavnZVCTDtc</source>
        <translation>Appendix</translation>
    </message>
    <message>
        <source>TheAppendixOnPageClDleEvaGt</source>
        <translation>Appendix</translation>
    </message>
</context>
<context>
    <name>Tarvik::CoverEntryItem</name>
    <message>
        <source>TheCoverPagekICbwtNWrg</source>
        <translation>Cover</translation>
    </message>
</context>
<context>
    <name>Tarvik::SummaryPageEntryItem</name>
    <message>
        <source>SummaryPageYqpmBgbduR</source>
        <translation>Summary</translation>
    </message>
</context>
<context>
    <name>Tarvik::AppendixPageEntryItem</name>
    <message>
        <source>TheAppendixOnPageClDleEvaGt</source>
        <translation>Appendix</translation>
    </message>
</context>
<context>
    <name>Tarvik::ContentPageEntryItem</name>
    <message>
        <source>ThereIsNoHeatcOvjWepmcj</source>
        <translation>No thermal picture</translation>
    </message>
</context>
<context>
    <name>PlayWnd</name>
    <message>
        <source>PlayWnd</source>
        <translation>Picture</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>TestingConditionwKLeZnYHuf</source>
        <translation>Test conditions</translation>
    </message>
    <message>
        <source>PlaceZqdKwAWwZX</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>DeviceName</source>
        <translation>Device name</translation>
    </message>
    <message>
        <source>PictureNumber</source>
        <translation>Picture number</translation>
    </message>
    <message>
        <source>RatedCurrentFMztikPJfl</source>
        <translation>Rated current</translation>
    </message>
    <message>
        <source>LoadCurrentSHrReoWzJl</source>
        <translation>Load current</translation>
    </message>
    <message>
        <source>InstrumentSerialNumbylYnyDkh</source>
        <translation>Instrument serial number</translation>
    </message>
    <message>
        <source>TestEquipmentoktBBSvPSL</source>
        <translation>Test equipment</translation>
    </message>
    <message>
        <source>TheRadiationCoefficingGlMsgn</source>
        <translation>Emissivity</translation>
    </message>
    <message>
        <source>TheTestDistancevYIthlNLCq</source>
        <translation>Test distance</translation>
    </message>
    <message>
        <source>TheWeather</source>
        <translation>Weather</translation>
    </message>
    <message>
        <source>Humidity</source>
        <translation>Humidity</translation>
    </message>
    <message>
        <source>WindSpeed</source>
        <translation>Wind speed</translation>
    </message>
    <message>
        <source>InstrumentInformatioZoSQpFdh</source>
        <translation>Instrument information</translation>
    </message>
    <message>
        <source>InstrumentModelgIjAkWrhgo</source>
        <translation>Instrument model</translation>
    </message>
    <message>
        <source>InstrumentSerialNumbhFPKCCjK</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>ShootingTimemNWeGOCiNp</source>
        <translation>Shooting time</translation>
    </message>
    <message>
        <source>ImageInformationiSyPLtIhMm</source>
        <translation>Picture information</translation>
    </message>
    <message>
        <source>PictureName</source>
        <translation>Picture name</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Resolution</translation>
    </message>
    <message>
        <source>ImageSize</source>
        <translation>File size</translation>
    </message>
    <message>
        <source>WdnqNnEvTEhIUImeLz</source>
        <translation>Additional information</translation>
    </message>
    <message>
        <source>ExpertTemperatureMeauLYJtgMv</source>
        <translation>Rule measurement parameters</translation>
    </message>
    <message>
        <source>ReflectingTheTemperaLWgPJKU</source>
        <translation>Reflected temperature</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>GlobalTemperatureMeaqtUaepwX</source>
        <translation>Global measurement parameters</translation>
    </message>
    <message>
        <source>AreaCalculationResulXaGrFio</source>
        <translation>Area results</translation>
    </message>
    <message>
        <source>NLyIGiZhXyZUuyogVM</source>
        <translation>No area results for this picture yet</translation>
    </message>
</context>
<context>
    <name>Tarvik::ChooseTemplateDialog</name>
    <message>
        <source>ChooseTemplateDialog</source>
        <translation>Choose templates</translation>
    </message>
    <message>
        <source>The following applies to the report template of 1-3 heat maps</source>
        <translation>The following applies to the report template of 1-3 heat maps</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>TheCoverPagekICbwtNWrg</source>
        <translation>Cover</translation>
    </message>
    <message>
        <source>ContentPageCCPCRbKUtr</source>
        <translation>Content pages</translation>
    </message>
    <message>
        <source>SummaryPageYqpmBgbduR</source>
        <translation>Summary</translation>
    </message>
    <message>
        <source>The following template applies to the cover</source>
        <translation>The following template applies to the cover</translation>
    </message>
    <message>
        <source>TheAppendixOnPageClDleEvaGt</source>
        <translation>Appendix</translation>
    </message>
    <message>
        <source>RememberToChoosevfMifqfTWn</source>
        <translation>Remember my choice</translation>
    </message>
    <message>
        <source>ConfirmEBjopEoo</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>UndoMerge</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>SelectATemplatekGLqLDTndD</source>
        <translation>Select templates</translation>
    </message>
    <message>
        <source>None</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>TemplateToSelect</source>
        <translation>Choose a template</translation>
    </message>
    <message>
        <source>one picture</source>
        <translation>one picture</translation>
    </message>
    <message>
        <source>two pictures</source>
        <translation>two pictures</translation>
    </message>
    <message>
        <source>three pictures</source>
        <translation>three pictures</translation>
    </message>
    <message>
        <source>The following template shall be applied to the content page of 2 heat maps</source>
        <translation>The following template shall be applied to the content page of 2 heat maps</translation>
    </message>
    <message>
        <source>The following template shall be applied to the content page of 3 heat maps</source>
        <translation>The following template shall be applied to the content page of 3 heat maps</translation>
    </message>
    <message>
        <source>The following template applies to the content page of a single heat map</source>
        <translation>The following template applies to the content page of a single heat map</translation>
    </message>
    <message>
        <source>ConfirmDeletingThisTemplate</source>
        <translation>Delete this template?</translation>
    </message>
    <message>
        <source>TemplateToImport</source>
        <translation>Import a template</translation>
    </message>
    <message>
        <source>RememberThatTheSelecizMVYcep</source>
        <translation>The choice will be used for every new report without asking. Remember it?</translation>
    </message>
</context>
<context>
    <name>Tarvik::ChooseContentTemplateDialog</name>
    <message>
        <source>ChooseContentTemplateDialog</source>
        <translation>Choose content templates</translation>
    </message>
    <message>
        <source>Template of single heat map (applied to the analysis report of one heat map)</source>
        <translation>Template of single heat map (applied to the analysis report of one heat map)</translation>
    </message>
    <message>
        <source>Template of two heat maps (applied to the analysis report of two heat maps as a group)</source>
        <translation>Template of two heat maps (applied to the analysis report of two heat maps as a group)</translation>
    </message>
    <message>
        <source>Template of three heat maps (applied to the analysis report with three heat maps as a group)</source>
        <translation>Template of three heat maps (applied to the analysis report with three heat maps as a group)</translation>
    </message>
    <message>
        <source>ConfirmEBjopEoo</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>UndoMerge</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Please select a template for the content page</source>
        <translation>Please select a template for the content page</translation>
    </message>
</context>
<context>
    <name>Tarvik::ChooseCoverTemplateDialog</name>
    <message>
        <source>ChooseCoverTemplateDialog</source>
        <translation>Choose the cover</translation>
    </message>
    <message>
        <source>TheCoverPagekICbwtNWrg</source>
        <translation>Cover</translation>
    </message>
    <message>
        <source>ConfirmEBjopEoo</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>UndoMerge</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Please select a template for the cover page</source>
        <translation>Please select a template for the cover page</translation>
    </message>
</context>
<context>
    <name>Tarvik::ReportTemplateMgr</name>
    <message>
        <source>TemplateUnreadableTip</source>
        <translation>%1: this template cannot be read.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>None</source>
        <translation>None</translation>
    </message>
    <message>
        <source>ReplaceTheTemplateSaRgKRqzxR</source>
        <translation>Replace the template</translation>
    </message>
    <message>
        <source>Single heat map</source>
        <translation>Single heat map</translation>
    </message>
    <message>
        <source>Two heat maps form a group</source>
        <translation>Two heat maps form a group</translation>
    </message>
    <message>
        <source>Three heat maps are a group</source>
        <translation>Three heat maps are a group</translation>
    </message>
</context>
<context>
    <name>ReportTemplateMgr</name>
    <message>
        <source>Default</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>None</source>
        <translation>None</translation>
    </message>
    <message>
        <source>DoubleHeatMapDoubleVUtrCbjiW</source>
        <translation>Heat map and visual picture</translation>
    </message>
    <message>
        <source>DoubleHeatMapEEbuMMxPb</source>
        <translation>Two heat maps</translation>
    </message>
    <message>
        <source>ElectricPowerRKyMpUJjlJ</source>
        <translation>Electric power</translation>
    </message>
    <message>
        <source>LargePicturecommonIUkaEqJeLq</source>
        <translation>Large visual picture</translation>
    </message>
    <message>
        <source>BigPictureheatMapDVMLyFiJjg</source>
        <translation>Large heat map</translation>
    </message>
    <message>
        <source>SingleHeatMapDualVisVcKWbWoM</source>
        <translation>Heat map with visual background</translation>
    </message>
    <message>
        <source>TemperatureDifference</source>
        <translation>Temperature difference</translation>
    </message>
</context>
<context>
    <name>Tarvik::TemplateViewDelegate</name>
    <message>
        <source>NameDuplicatePleaseRvmrNaOjy</source>
        <translation>This name is already taken. Please enter another name.</translation>
    </message>
    <message>
        <source>TemplateRenameFailedMsg</source>
        <translation>The template could not be renamed.</translation>
    </message>
</context>
<context>
    <name>Tarvik::SingleTemplateWidget</name>
    <message>
        <source>TemplateUnreadableMsg</source>
        <translation>The template cannot be read; choose another one.</translation>
    </message>
    <message>
        <source>TemplateToImport</source>
        <translation>Import a template</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>ConfirmDeletingThisTemplate</source>
        <translation>Delete this template?</translation>
    </message>
    <message>
        <source>NewVersionTemplatesUcuxBkkuy</source>
        <translation>Templates (%1)</translation>
    </message>
    <message>
        <source>ImportTheTemplate</source>
        <translation>Import a template</translation>
    </message>
    <message>
        <source>ImportFailure</source>
        <translation>The template could not be imported</translation>
    </message>
    <message>
        <source>DuplicateTemplateNamMsg</source>
        <translation>A template of this name already exists.</translation>
    </message>
</context>
<context>
    <name>Tarvik::SaveAsTemplateDialog</name>
    <message>
        <source>TemplateUnreadableMsg</source>
        <translation>The template cannot be read; choose another one.</translation>
    </message>
    <message>
        <source>SaveAsTemplateDialog</source>
        <translation>Save as template</translation>
    </message>
    <message>
        <source>Please select the heat map quantity of this template</source>
        <translation>Please select the heat map quantity of this template</translation>
    </message>
    <message>
        <source>Single heat map</source>
        <translation>Single heat map</translation>
    </message>
    <message>
        <source>Two heat maps form a group</source>
        <translation>Two heat maps form a group</translation>
    </message>
    <message>
        <source>Three heat maps are a group</source>
        <translation>Three heat maps are a group</translation>
    </message>
    <message>
        <source>Please edit the name of the template</source>
        <translation>Please edit the name of the template</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>CurrentTemplateswPYhufehKN</source>
        <translation>Current templates</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>UndoMerge</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>SaveAsATemplateVJKEhjUUWj</source>
        <translation>Save as template</translation>
    </message>
    <message>
        <source>Please select a template for the content page</source>
        <translation>Please select a template for the content page</translation>
    </message>
    <message>
        <source>Template of single heat map (applied to the analysis report of one heat map)</source>
        <translation>Template of single heat map (applied to the analysis report of one heat map)</translation>
    </message>
    <message>
        <source>Template of two heat maps (applied to the analysis report of two heat maps as a group)</source>
        <translation>Template of two heat maps (applied to the analysis report of two heat maps as a group)</translation>
    </message>
    <message>
        <source>Template of three heat maps (applied to the analysis report with three heat maps as a group)</source>
        <translation>Template of three heat maps (applied to the analysis report with three heat maps as a group)</translation>
    </message>
    <message>
        <source>TheNumberOfTemplatesjKlwLBni</source>
        <translation>Too many templates</translation>
    </message>
    <message>
        <source>TheNumberOfTemplatesaRCIgcNe</source>
        <translation>A kind holds at most 16 templates. Delete one before saving another.</translation>
    </message>
    <message>
        <source>CannotBeEmpty</source>
        <translation>This field cannot be empty</translation>
    </message>
    <message>
        <source>NameDuplicatePleaseRvmrNaOjy</source>
        <translation>This name is already taken. Please enter another name.</translation>
    </message>
    <message>
        <source>TemplateToImport</source>
        <translation>Import a template</translation>
    </message>
    <message>
        <source>ImportTheTemplate</source>
        <translation>Import a template</translation>
    </message>
    <message>
        <source>NewVersionTemplatesUcuxBkkuy</source>
        <translation>Templates (%1)</translation>
    </message>
    <message>
        <source>OldVersionTemplatesyCreyjHEz</source>
        <translation>Templates of earlier versions (%1)</translation>
    </message>
    <message>
        <source>ImportFailure</source>
        <translation>The template could not be imported</translation>
    </message>
    <message>
        <source>DuplicateTemplateNamMsg</source>
        <translation>A template of this name already exists.</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>ConfirmDeletingThisTemplate</source>
        <translation>Delete this template?</translation>
    </message>
</context>
<context>
    <name>Tarvik::MainExeChooseTemplateDialog</name>
    <message>
        <source>MainExeChooseTemplateDialog</source>
        <translation>Choose templates</translation>
    </message>
    <message>
        <source>TheCoverPagekICbwtNWrg</source>
        <translation>Cover</translation>
    </message>
    <message>
        <source>SummaryPageYqpmBgbduR</source>
        <translation>Summary</translation>
    </message>
    <message>
        <source>ContentPageCCPCRbKUtr</source>
        <translation>Content pages</translation>
    </message>
    <message>
        <source>TheAppendixOnPageClDleEvaGt</source>
        <translation>Appendix</translation>
    </message>
    <message>
        <source>ConfirmEBjopEoo</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>UndoMerge</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>SelectATemplatekGLqLDTndD</source>
        <translation>Select templates</translation>
    </message>
    <message>
        <source>NoContentPagetempMsg</source>
        <translation>Please choose a template for the content pages.</translation>
    </message>
</context>
<context>
    <name>Tarvik::ExpertMeasureWgt</name>
    <message>
        <source>AccordingToItemYQVaqjdvcZ</source>
        <translation>Shown fields</translation>
    </message>
    <message>
        <source>All</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Emissivity</source>
        <translation>Emissivity</translation>
    </message>
    <message>
        <source>ReflectingTheTemperaLWgPJKU</source>
        <translation>Reflected temperature</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distance</translation>
    </message>
</context>
<context>
    <name>Tarvik::GlobalMeasureWgt</name>
    <message>
        <source>AccordingToItemYQVaqjdvcZ</source>
        <translation>Shown fields</translation>
    </message>
    <message>
        <source>All</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>Humidity</source>
        <translation>Humidity</translation>
    </message>
    <message>
        <source>Emissivity</source>
        <translation>Emissivity</translation>
    </message>
    <message>
        <source>ReflectingTheTemperaLWgPJKU</source>
        <translation>Reflected temperature</translation>
    </message>
    <message>
        <source>TheEnvironmentTemperCOFDvJQz</source>
        <translation>Ambient temperature</translation>
    </message>
</context>
<context>
    <name>Tarvik::InstrumentInfoWgt</name>
    <message>
        <source>AccordingToItemYQVaqjdvcZ</source>
        <translation>Shown fields</translation>
    </message>
    <message>
        <source>InstrumentModelgIjAkWrhgo</source>
        <translation>Instrument model</translation>
    </message>
    <message>
        <source>InstrumentSerialNumbhFPKCCjK</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>ShootingTimemNWeGOCiNp</source>
        <translation>Shooting time</translation>
    </message>
</context>
<context>
    <name>Tarvik::PictureInfoWgt</name>
    <message>
        <source>AccordingToItemYQVaqjdvcZ</source>
        <translation>Shown fields</translation>
    </message>
    <message>
        <source>PictureName</source>
        <translation>Picture name</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Resolution</translation>
    </message>
    <message>
        <source>ImageSize</source>
        <translation>File size</translation>
    </message>
    <message>
        <source>ShootingTimemNWeGOCiNp</source>
        <translation>Shooting time</translation>
    </message>
</context>
<context>
    <name>Tarvik::DeviceInfoWgt</name>
    <message>
        <source>AccordingToItemYQVaqjdvcZ</source>
        <translation>Shown fields</translation>
    </message>
    <message>
        <source>PlaceZqdKwAWwZX</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>DeviceName</source>
        <translation>Device name</translation>
    </message>
    <message>
        <source>PictureNumber</source>
        <translation>Picture number</translation>
    </message>
    <message>
        <source>RatedCurrentFMztikPJfl</source>
        <translation>Rated current</translation>
    </message>
    <message>
        <source>LoadCurrentSHrReoWzJl</source>
        <translation>Load current</translation>
    </message>
    <message>
        <source>InstrumentSerialNumbylYnyDkh</source>
        <translation>Instrument serial number</translation>
    </message>
    <message>
        <source>TestEquipmentoktBBSvPSL</source>
        <translation>Test equipment</translation>
    </message>
    <message>
        <source>TheRadiationCoefficingGlMsgn</source>
        <translation>Emissivity</translation>
    </message>
    <message>
        <source>TheTestDistancevYIthlNLCq</source>
        <translation>Test distance</translation>
    </message>
    <message>
        <source>Humidity</source>
        <translation>Humidity</translation>
    </message>
    <message>
        <source>TheEnvironmentTemperCOFDvJQz</source>
        <translation>Ambient temperature</translation>
    </message>
    <message>
        <source>TheWeather</source>
        <translation>Weather</translation>
    </message>
    <message>
        <source>WindSpeed</source>
        <translation>Wind speed</translation>
    </message>
</context>
<context>
    <name>ExpertMeasureConfigUI</name>
    <message>
        <source>ExpertMeasureConfigUI</source>
        <translation>Expert measurement</translation>
    </message>
    <message>
        <source>ExpertTemperatureMeaTTyPeECT</source>
        <translation>Expert measurement table</translation>
    </message>
</context>
<context>
    <name>GlobalMeasureConfigUI</name>
    <message>
        <source>GlobalMeasureConfigUI</source>
        <translation>Global measurement</translation>
    </message>
    <message>
        <source>GlobalTemperatureMeaDGMddxSv</source>
        <translation>Global measurement table</translation>
    </message>
</context>
<context>
    <name>InstrumentInfoConfigUI</name>
    <message>
        <source>InstrumentInfoConfigUI</source>
        <translation>Instrument information</translation>
    </message>
    <message>
        <source>InstrumentInformatiodnrtMdQH</source>
        <translation>Instrument information table</translation>
    </message>
</context>
<context>
    <name>PictureInfoConfigUI</name>
    <message>
        <source>PictureInfoConfigUI</source>
        <translation>Picture information</translation>
    </message>
    <message>
        <source>PictureInformationUnMKhfwVLI</source>
        <translation>Picture information table</translation>
    </message>
</context>
<context>
    <name>DeviceInfoConfigUI</name>
    <message>
        <source>DeviceInfoConfigUI</source>
        <translation>Device information</translation>
    </message>
    <message>
        <source>DeviceInformationUniCPdiJPSv</source>
        <translation>Device information table</translation>
    </message>
</context>
<context>
    <name>BiologyInfoConfigUI</name>
    <message>
        <source>BiologyInfoConfigUI</source>
        <translation>Biology information</translation>
    </message>
    <message>
        <source>UvIQqCMPuAKuYfvQDd</source>
        <translation>Biology information table</translation>
    </message>
</context>
<context>
    <name>SummaryItemConfigUI</name>
    <message>
        <source>SummaryItemConfigUI</source>
        <translation>Summary</translation>
    </message>
    <message>
        <source>TableCellConfiguratiPWVJZGgS</source>
        <translation>Summary table</translation>
    </message>
</context>
<context>
    <name>TempResConfigUI</name>
    <message>
        <source>TempResConfigUI</source>
        <translation>Temperature results</translation>
    </message>
    <message>
        <source>TemperatureMeasuremeqMLYZJvh</source>
        <translation>Temperature result table</translation>
    </message>
</context>
<context>
    <name>TempResultWidget</name>
    <message>
        <source>TempResultWidget</source>
        <translation>Temperature results</translation>
    </message>
    <message>
        <source>AccordingToItemYQVaqjdvcZ</source>
        <translation>Shown results</translation>
    </message>
</context>
<context>
    <name>Tarvik::TempResultWidget</name>
    <message>
        <source>TheHighTemperatureUJTTMQCHkZ</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>TheLowTemperatureneVDMxkXB</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>TheAverageTemperatureLrWRIyq</source>
        <translation>Average</translation>
    </message>
    <message>
        <source>TheCenterTemperaturexoAZtzJd</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>SomeRulesBhYEMrrbCy</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>TemperatureDifference</source>
        <translation>Temperature difference</translation>
    </message>
</context>
<context>
    <name>CustomTableConfigUI</name>
    <message>
        <source>CustomTableConfigUI</source>
        <translation>Custom table</translation>
    </message>
    <message>
        <source>ZfKPUTudjqxqccdnpH</source>
        <translation>Custom table</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Rows</translation>
    </message>
    <message>
        <source>TheNumberOfColumns</source>
        <translation>Columns</translation>
    </message>
    <message>
        <source>propertyValueName</source>
        <translation>Property</translation>
    </message>
    <message>
        <source>AccordingToItemYQVaqjdvcZ</source>
        <translation>Table title</translation>
    </message>
    <message>
        <source>TheTableHeaderYwkQtBfoUf</source>
        <translation>Show the title row</translation>
    </message>
</context>
<context>
    <name>CoverPageTableConfigUI</name>
    <message>
        <source>CoverPageTableConfigUI</source>
        <translation>Cover table</translation>
    </message>
    <message>
        <source>CovertableconfiguratMsg</source>
        <translation>Cover table</translation>
    </message>
    <message>
        <source>propertyValueName</source>
        <translation>Property</translation>
    </message>
</context>
<context>
    <name>ReportMateBasketWidget</name>
    <message>
        <source>ReportMateBasketWidget</source>
        <translation>Material basket</translation>
    </message>
    <message>
        <source>PatientsName</source>
        <translation>Materials (%1)</translation>
    </message>
</context>
<context>
    <name>Tarvik::ReportMateBasketWidget</name>
    <message>
        <source>PatientsName</source>
        <translation>Materials (%1)</translation>
    </message>
    <message>
        <source>PackUpH3S1B9OO</source>
        <translation>Fold up</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>UndoMerge</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>emptyAllMaterialInTheSheet</source>
        <translation>Remove all materials from the working set?</translation>
    </message>
</context>
<context>
    <name>Tarvik::ReportMateItemDelegate</name>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>ThepieceofmateriaMsg</source>
        <translation>Remove this picture from the working set?</translation>
    </message>
</context>
<context>
    <name>Tarvik::ReportMateListView</name>
    <message>
        <source>NoMateriallWNYhAPOPR</source>
        <translation>No materials</translation>
    </message>
    <message>
        <source>Vote for additional Msg</source>
        <translation>Drop pictures here or add them from the material library</translation>
    </message>
</context>
<context>
    <name>Tarvik::ChooseHotPicDialog</name>
    <message>
        <source>Confirm</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>UndoMerge</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>PleaseSelectAHeatMapCkUZhqEZ</source>
        <translation>Select a thermal picture</translation>
    </message>
    <message>
        <source>PleaseEnterTheNameForSearch</source>
        <translation>Search by name</translation>
    </message>
</context>
<context>
    <name>Tarvik::AddPicturesWidget</name>
    <message>
        <source>AddPicturesWidget</source>
        <translation>Add pictures</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>ChooseFile</source>
        <translation>Choose pictures</translation>
    </message>
</context>
<context>
    <name>Tarvik::ClientAddWidget</name>
    <message>
        <source>ClientAddaQCfVeycZ</source>
        <translation>Add pictures</translation>
    </message>
    <message>
        <source>ConfirmVRJ8P15E</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>UndoMerge</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>HereIsThePictureThatayqZSWZT</source>
        <translation>These are the pictures of the working set. Check the ones to add to the report.</translation>
    </message>
    <message>
        <source>SelectAll</source>
        <translation>Select all</translation>
    </message>
</context>
<context>
    <name>Tarvik::PicSelectWidget</name>
    <message>
        <source>ThumbnailWidget</source>
        <translation>Thumbnail</translation>
    </message>
</context>
<context>
    <name>Tarvik::PictureInfosModel</name>
    <message>
        <source>PictureNumber</source>
        <translation>Picture number</translation>
    </message>
    <message>
        <source>PictureName</source>
        <translation>Picture name</translation>
    </message>
</context>
<context>
    <name>Tarvik::SDataCheckBoxModel</name>
    <message>
        <source>SelectAll</source>
        <translation>Select all</translation>
    </message>
</context>
<context>
    <name>Tarvik::ShowThumbnailWidget</name>
    <message>
        <source>ShowTumbnailWidget</source>
        <translation>Picture preview</translation>
    </message>
</context>
<context>
    <name>TempDiffWarnSettingWidget</name>
    <message>
        <source>TempDiffWarnSettingWidget</source>
        <translation>Temperature difference gears</translation>
    </message>
    <message>
        <source>ArangeMsg</source>
        <translation>From %1 upwards</translation>
    </message>
    <message>
        <source>InputRange%%NPDleOhplGiJyHVw</source>
        <translation>Input range: %1 to %2</translation>
    </message>
</context>
<context>
    <name>TempDiffTableConfigUI</name>
    <message>
        <source>TempDiffTableConfigUI</source>
        <translation>Temperature difference table</translation>
    </message>
    <message>
        <source>TemperatureUnitConfinNHTSwSk</source>
        <translation>Difference table</translation>
    </message>
    <message>
        <source>TemperatureDifferencUERjilvX</source>
        <translation>Warning levels (%1)</translation>
    </message>
</context>
<context>
    <name>LogoWidget</name>
    <message>
        <source>LogoWidget</source>
        <translation>Logo</translation>
    </message>
    <message>
        <source>UploadPicture</source>
        <translation>Upload</translation>
    </message>
</context>
<context>
    <name>LogoShadeFrame</name>
    <message>
        <source>LogoShadeFrame</source>
        <translation>Logo actions</translation>
    </message>
    <message>
        <source>Delete9MAFC19R</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>ReUpload</source>
        <translation>Replace</translation>
    </message>
</context>
<context>
    <name>ReportTemplateSettingWidget</name>
    <message>
        <source>ReportTemplateSettingWidget</source>
        <translation>Page template</translation>
    </message>
    <message>
        <source>ThePageLayoutAWgSQLEvC</source>
        <translation>Page layout</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>No template</translation>
    </message>
    <message>
        <source>ReplaceTheTemplateSaRgKRqzxR</source>
        <translation>Replace</translation>
    </message>
</context>
<context>
    <name>LogoConfigUI</name>
    <message>
        <source>LOGOUnitConfiguratioBUKnNLGz</source>
        <translation>Logo settings</translation>
    </message>
    <message>
        <source>RestoreTheDefaultFIA896K7</source>
        <translation>Restore the default logo</translation>
    </message>
    <message>
        <source>TheFileSizeCannotBeLMOdxODXN</source>
        <translation>The file may be at most 1 MB.</translation>
    </message>
</context>
<context>
    <name>FileMgmtDatabase</name>
    <message>
        <source>TheTemplate%1CannotBeCopiedMsg</source>
        <translation>the library template %1 could not be copied into place</translation>
    </message>
    <message>
        <source>TheFolder%1CannotBeMadeMsg</source>
        <translation>its folder %1 cannot be made</translation>
    </message>
</context>
<context>
    <name>Tarvik::BoundedImage</name>
    <message>
        <source>PictureIsNoPictureReason</source>
        <translation>not a picture</translation>
    </message>
    <message>
        <source>PictureTooLargeReason</source>
        <translation>the picture is %1 x %2 pixels; pictures up to %3 pixels a side and %4 megapixels are read</translation>
    </message>
    <message>
        <source>PictureDataDamagedReason</source>
        <translation>its picture data cannot be decoded</translation>
    </message>
</context>
<context>
    <name>Tarvik::PictureCheck</name>
    <message>
        <source>PictureFileMissingReason</source>
        <translation>not found</translation>
    </message>
    <message>
        <source>PictureFileUnreadableReason</source>
        <translation>cannot be read</translation>
    </message>
    <message>
        <source>PictureFileEmptyReason</source>
        <translation>empty file</translation>
    </message>
    <message>
        <source>PictureFileNotPictureReason</source>
        <translation>not a picture</translation>
    </message>
    <message>
        <source>PictureFileDamagedReason</source>
        <translation>damaged</translation>
    </message>
    <message>
        <source>PictureFileNoTemperaturesReason</source>
        <translation>a radiometric picture whose temperatures cannot be read</translation>
    </message>
    <message>
        <source>PictureCannotBeReadMsg</source>
        <translation>The picture cannot be read: %1 (%2).</translation>
    </message>
</context>
</TS>
