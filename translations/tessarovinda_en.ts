<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>Don&apos;t Save</source>
        <translation>Don&apos;t Save</translation>
    </message>
    <message>
        <source>Yes to &amp;All</source>
        <translation>Yes to &amp;All</translation>
    </message>
    <message>
        <source>N&amp;o to All</source>
        <translation>N&amp;o to All</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abort</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Restore Defaults</translation>
    </message>
</context>
<context>
    <name>tess::AdjustedPoints</name>
    <message>
        <source>The traverse is computed on a plane grid, so its coordinates have no place on the Earth: compute it on the UTM grid, or give the UTM zone its coordinates belong to</source>
        <translation>The traverse is computed on a plane grid, so its coordinates have no place on the Earth: compute it on the UTM grid, or give the UTM zone its coordinates belong to</translation>
    </message>
</context>
<context>
    <name>tess::Adjustment</name>
    <message>
        <source>Compass rule</source>
        <translation>Compass rule</translation>
    </message>
    <message>
        <source>Transit rule</source>
        <translation>Transit rule</translation>
    </message>
    <message>
        <source>Crandall method</source>
        <translation>Crandall method</translation>
    </message>
    <message>
        <source>Least squares</source>
        <translation>Least squares</translation>
    </message>
</context>
<context>
    <name>tess::ClosureTexts</name>
    <message>
        <source>passed</source>
        <translation>passed</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>failed</translation>
    </message>
    <message>
        <source> rai-ngan-sq.wa</source>
        <translation> rai-ngan-sq.wa</translation>
    </message>
    <message>
        <source> (grid area)</source>
        <translation> (grid area)</translation>
    </message>
    <message>
        <source>: angles </source>
        <translation>: angles </translation>
    </message>
    <message>
        <source>&quot; x √N, closing ratio </source>
        <translation>&quot; x √N, closing ratio </translation>
    </message>
    <message>
        <source>Suspected angle blunder at station </source>
        <translation>Suspected angle blunder at station </translation>
    </message>
    <message>
        <source>: about </source>
        <translation>: about </translation>
    </message>
    <message>
        <source>Suspected distance blunder on leg </source>
        <translation>Suspected distance blunder on leg </translation>
    </message>
    <message>
        <source>Area : </source>
        <translation>Area : </translation>
    </message>
    <message>
        <source>Closure standard : </source>
        <translation>Closure standard : </translation>
    </message>
    <message>
        <source>Angle section  </source>
        <translation>Angle section  </translation>
    </message>
    <message>
        <source>error </source>
        <translation>error </translation>
    </message>
    <message>
        <source> sec., allowance </source>
        <translation> sec., allowance </translation>
    </message>
    <message>
        <source> sec. : </source>
        <translation> sec. : </translation>
    </message>
    <message>
        <source>Angle closure : </source>
        <translation>Angle closure : </translation>
    </message>
    <message>
        <source>not checked (fewer than two control azimuths)</source>
        <translation>not checked (fewer than two control azimuths)</translation>
    </message>
    <message>
        <source>required </source>
        <translation>required </translation>
    </message>
    <message>
        <source>exact</source>
        <translation>exact</translation>
    </message>
    <message>
        <source>Closing ratio : </source>
        <translation>Closing ratio : </translation>
    </message>
    <message>
        <source>not checked (no closing coordinates)</source>
        <translation>not checked (no closing coordinates)</translation>
    </message>
    <message>
        <source>Hint : </source>
        <translation>Hint : </translation>
    </message>
    <message>
        <source>Variance factor </source>
        <translation>Variance factor </translation>
    </message>
    <message>
        <source>the observations agree with the standard deviations assumed; the global test passes.</source>
        <translation>the observations agree with the standard deviations assumed; the global test passes.</translation>
    </message>
    <message>
        <source>the observations agree better than the standard deviations assume; the global test fails on the low side. Smaller a-priori standard deviations (Adjustment method) would fit the instrument and the work.</source>
        <translation>the observations agree better than the standard deviations assume; the global test fails on the low side. Smaller a-priori standard deviations (Adjustment method) would fit the instrument and the work.</translation>
    </message>
    <message>
        <source>the observations agree worse than the standard deviations assume, or one of them holds a blunder; the global test fails on the high side. Look at the largest standardised residual in the computation log, check that observation, or give larger a-priori standard deviations.</source>
        <translation>the observations agree worse than the standard deviations assume, or one of them holds a blunder; the global test fails on the high side. Look at the largest standardised residual in the computation log, check that observation, or give larger a-priori standard deviations.</translation>
    </message>
    <message>
        <source>Adjustment : </source>
        <translation>Adjustment : </translation>
    </message>
    <message>
        <source>Variance factor : </source>
        <translation>Variance factor : </translation>
    </message>
    <message>
        <source> degrees of freedom)</source>
        <translation> degrees of freedom)</translation>
    </message>
    <message>
        <source>Global test (95 %) : </source>
        <translation>Global test (95 %) : </translation>
    </message>
    <message>
        <source>cannot be made without redundancy</source>
        <translation>cannot be made without redundancy</translation>
    </message>
    <message>
        <source> mm x √L (L in km)</source>
        <translation> mm x √L (L in km)</translation>
    </message>
    <message>
        <source>Height variance factor </source>
        <translation>Height variance factor </translation>
    </message>
    <message>
        <source>the height differences agree with the standard deviation assumed; the global test passes.</source>
        <translation>the height differences agree with the standard deviation assumed; the global test passes.</translation>
    </message>
    <message>
        <source>the height differences agree better than their standard deviation assumes; the global test fails on the low side. A smaller a-priori standard deviation of a height difference (Adjustment method) would fit the work.</source>
        <translation>the height differences agree better than their standard deviation assumes; the global test fails on the low side. A smaller a-priori standard deviation of a height difference (Adjustment method) would fit the work.</translation>
    </message>
    <message>
        <source>the height differences agree worse than their standard deviation assumes, or one of them holds a blunder; the global test fails on the high side. Look at the largest height residual, check that leg&apos;s height difference, or give a larger a-priori standard deviation.</source>
        <translation>the height differences agree worse than their standard deviation assumes, or one of them holds a blunder; the global test fails on the high side. Look at the largest height residual, check that leg&apos;s height difference, or give a larger a-priori standard deviation.</translation>
    </message>
    <message>
        <source>Vertical standard : </source>
        <translation>Vertical standard : </translation>
    </message>
    <message>
        <source>Vertical section  </source>
        <translation>Vertical section  </translation>
    </message>
    <message>
        <source>, misclosure </source>
        <translation>, misclosure </translation>
    </message>
    <message>
        <source> m, allowance </source>
        <translation> m, allowance </translation>
    </message>
    <message>
        <source>Vertical closure : </source>
        <translation>Vertical closure : </translation>
    </message>
    <message>
        <source>not checked (one fixed elevation)</source>
        <translation>not checked (one fixed elevation)</translation>
    </message>
    <message>
        <source>not checked (no fixed elevation: no elevations)</source>
        <translation>not checked (no fixed elevation: no elevations)</translation>
    </message>
    <message>
        <source>Height variance factor : </source>
        <translation>Height variance factor : </translation>
    </message>
    <message>
        <source>Height global test (95 %) : </source>
        <translation>Height global test (95 %) : </translation>
    </message>
</context>
<context>
    <name>tess::ComputationLog</name>
    <message>
        <source>  Success...</source>
        <translation>  Success...</translation>
    </message>
    <message>
        <source>    Leg </source>
        <translation>    Leg </translation>
    </message>
    <message>
        <source>: the reduced distance </source>
        <translation>: the reduced distance </translation>
    </message>
    <message>
        <source> m is not a length; check the datum and the scale factor.</source>
        <translation> m is not a length; check the datum and the scale factor.</translation>
    </message>
    <message>
        <source>    Station </source>
        <translation>    Station </translation>
    </message>
    <message>
        <source>: the coordinates overflow; check the distances.</source>
        <translation>: the coordinates overflow; check the distances.</translation>
    </message>
    <message>
        <source> is not a finite number; check the distances and the coordinates.</source>
        <translation> is not a finite number; check the distances and the coordinates.</translation>
    </message>
    <message>
        <source>A figure of station </source>
        <translation>A figure of station </translation>
    </message>
    <message>
        <source>A figure of the leg </source>
        <translation>A figure of the leg </translation>
    </message>
    <message>
        <source>The sum of the distances</source>
        <translation>The sum of the distances</translation>
    </message>
    <message>
        <source>The sum of the grid distances</source>
        <translation>The sum of the grid distances</translation>
    </message>
    <message>
        <source>The error in Northing</source>
        <translation>The error in Northing</translation>
    </message>
    <message>
        <source>The error in Easting</source>
        <translation>The error in Easting</translation>
    </message>
    <message>
        <source>The misclosure</source>
        <translation>The misclosure</translation>
    </message>
    <message>
        <source>The closing ratio</source>
        <translation>The closing ratio</translation>
    </message>
    <message>
        <source>The mean latitude</source>
        <translation>The mean latitude</translation>
    </message>
    <message>
        <source>The angular error</source>
        <translation>The angular error</translation>
    </message>
    <message>
        <source>FileName : </source>
        <translation>FileName : </translation>
    </message>
    <message>
        <source>Traverse is computed on UTM...</source>
        <translation>Traverse is computed on UTM...</translation>
    </message>
    <message>
        <source>Preparing data to compute traverse...</source>
        <translation>Preparing data to compute traverse...</translation>
    </message>
    <message>
        <source>  Total station = </source>
        <translation>  Total station = </translation>
    </message>
    <message>
        <source> stations.</source>
        <translation> stations.</translation>
    </message>
    <message>
        <source>    Warning: </source>
        <translation>    Warning: </translation>
    </message>
    <message>
        <source>Assigning horizontrol coordinates...</source>
        <translation>Assigning horizontrol coordinates...</translation>
    </message>
    <message>
        <source>    Horizontal control : </source>
        <translation>    Horizontal control : </translation>
    </message>
    <message>
        <source>    First station = </source>
        <translation>    First station = </translation>
    </message>
    <message>
        <source>    Closed station = </source>
        <translation>    Closed station = </translation>
    </message>
    <message>
        <source>    No fixed coordinates at the first station </source>
        <translation>    No fixed coordinates at the first station </translation>
    </message>
    <message>
        <source>: the traverse cannot be computed.</source>
        <translation>: the traverse cannot be computed.</translation>
    </message>
    <message>
        <source>Computing error angle...</source>
        <translation>Computing error angle...</translation>
    </message>
    <message>
        <source>    Control azimuth : </source>
        <translation>    Control azimuth : </translation>
    </message>
    <message>
        <source>    Number of control azimuth : </source>
        <translation>    Number of control azimuth : </translation>
    </message>
    <message>
        <source>    No control azimuth: the traverse cannot be computed.</source>
        <translation>    No control azimuth: the traverse cannot be computed.</translation>
    </message>
    <message>
        <source>    Only one control azimuth: the angular closure cannot be checked.</source>
        <translation>    Only one control azimuth: the angular closure cannot be checked.</translation>
    </message>
    <message>
        <source>    Correction angle : </source>
        <translation>    Correction angle : </translation>
    </message>
    <message>
        <source> (below)</source>
        <translation> (below)</translation>
    </message>
    <message>
        <source> sec.</source>
        <translation> sec.</translation>
    </message>
    <message>
        <source>Correcting horizontal angle...</source>
        <translation>Correcting horizontal angle...</translation>
    </message>
    <message>
        <source>Adjusting azimuth...</source>
        <translation>Adjusting azimuth...</translation>
    </message>
    <message>
        <source>Computing azimuth for sideshot...</source>
        <translation>Computing azimuth for sideshot...</translation>
    </message>
    <message>
        <source>Computing latitude and departure...</source>
        <translation>Computing latitude and departure...</translation>
    </message>
    <message>
        <source>    Sum of observed horizontal distance = </source>
        <translation>    Sum of observed horizontal distance = </translation>
    </message>
    <message>
        <source> m.</source>
        <translation> m.</translation>
    </message>
    <message>
        <source>    Sum of grid distance = </source>
        <translation>    Sum of grid distance = </translation>
    </message>
    <message>
        <source>Computing error Northing,error Easting, missclosure, closing ratio...</source>
        <translation>Computing error Northing,error Easting, missclosure, closing ratio...</translation>
    </message>
    <message>
        <source>    No fixed coordinates at the closing station: coordinates are carried without a closure.</source>
        <translation>    No fixed coordinates at the closing station: coordinates are carried without a closure.</translation>
    </message>
    <message>
        <source>    Error in Northing = </source>
        <translation>    Error in Northing = </translation>
    </message>
    <message>
        <source>    Error in Easting = </source>
        <translation>    Error in Easting = </translation>
    </message>
    <message>
        <source>    Miss closure = </source>
        <translation>    Miss closure = </translation>
    </message>
    <message>
        <source>    Closing ratio : exact closure.</source>
        <translation>    Closing ratio : exact closure.</translation>
    </message>
    <message>
        <source>    Closing ratio </source>
        <translation>    Closing ratio </translation>
    </message>
    <message>
        <source>Correcting latitude,departure...</source>
        <translation>Correcting latitude,departure...</translation>
    </message>
    <message>
        <source>    Adjustment method : </source>
        <translation>    Adjustment method : </translation>
    </message>
    <message>
        <source>Adjusting coordinates...</source>
        <translation>Adjusting coordinates...</translation>
    </message>
    <message>
        <source>Least-squares adjustment...</source>
        <translation>Least-squares adjustment...</translation>
    </message>
    <message>
        <source>    A-priori standard deviations : angle </source>
        <translation>    A-priori standard deviations : angle </translation>
    </message>
    <message>
        <source> sec., distance </source>
        <translation> sec., distance </translation>
    </message>
    <message>
        <source> mm + </source>
        <translation> mm + </translation>
    </message>
    <message>
        <source> ppm</source>
        <translation> ppm</translation>
    </message>
    <message>
        <source>    Observations = </source>
        <translation>    Observations = </translation>
    </message>
    <message>
        <source>, unknowns = </source>
        <translation>, unknowns = </translation>
    </message>
    <message>
        <source>, degrees of freedom = </source>
        <translation>, degrees of freedom = </translation>
    </message>
    <message>
        <source>    Iterations = </source>
        <translation>    Iterations = </translation>
    </message>
    <message>
        <source>    Variance factor = </source>
        <translation>    Variance factor = </translation>
    </message>
    <message>
        <source>    Global test (chi-square, 95 %) : </source>
        <translation>    Global test (chi-square, 95 %) : </translation>
    </message>
    <message>
        <source>passed</source>
        <translation>passed</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>failed</translation>
    </message>
    <message>
        <source>, vTPv = </source>
        <translation>, vTPv = </translation>
    </message>
    <message>
        <source>, accepted from </source>
        <translation>, accepted from </translation>
    </message>
    <message>
        <source> to </source>
        <translation> to </translation>
    </message>
    <message>
        <source>    No redundancy: the global test cannot be made; the standard deviations are a priori.</source>
        <translation>    No redundancy: the global test cannot be made; the standard deviations are a priori.</translation>
    </message>
    <message>
        <source> : sN = </source>
        <translation> : sN = </translation>
    </message>
    <message>
        <source> m, sE = </source>
        <translation> m, sE = </translation>
    </message>
    <message>
        <source> m, error ellipse a = </source>
        <translation> m, error ellipse a = </translation>
    </message>
    <message>
        <source> m, b = </source>
        <translation> m, b = </translation>
    </message>
    <message>
        <source> m, azimuth of a = </source>
        <translation> m, azimuth of a = </translation>
    </message>
    <message>
        <source> deg.</source>
        <translation> deg.</translation>
    </message>
    <message>
        <source>    Residual of the angle at </source>
        <translation>    Residual of the angle at </translation>
    </message>
    <message>
        <source> sec. (standardised </source>
        <translation> sec. (standardised </translation>
    </message>
    <message>
        <source>    Residual of the distance </source>
        <translation>    Residual of the distance </translation>
    </message>
    <message>
        <source> m (standardised </source>
        <translation> m (standardised </translation>
    </message>
    <message>
        <source>    Largest standardised residual = </source>
        <translation>    Largest standardised residual = </translation>
    </message>
    <message>
        <source> (angle at </source>
        <translation> (angle at </translation>
    </message>
    <message>
        <source> (distance </source>
        <translation> (distance </translation>
    </message>
    <message>
        <source>Building output...</source>
        <translation>Building output...</translation>
    </message>
    <message>
        <source>Checking area and closure standard...</source>
        <translation>Checking area and closure standard...</translation>
    </message>
    <message>
        <source>the height difference&apos;s standard deviation </source>
        <translation>the height difference&apos;s standard deviation </translation>
    </message>
    <message>
        <source> mm is outside </source>
        <translation> mm is outside </translation>
    </message>
    <message>
        <source> mm to </source>
        <translation> mm to </translation>
    </message>
    <message>
        <source> mm</source>
        <translation> mm</translation>
    </message>
    <message>
        <source> ppm is outside 0 to </source>
        <translation> ppm is outside 0 to </translation>
    </message>
    <message>
        <source>the vertical closure standard&apos;s K </source>
        <translation>the vertical closure standard&apos;s K </translation>
    </message>
    <message>
        <source>Computing elevations...</source>
        <translation>Computing elevations...</translation>
    </message>
    <message>
        <source>The heights cannot be computed: </source>
        <translation>The heights cannot be computed: </translation>
    </message>
    <message>
        <source>Station </source>
        <translation>Station </translation>
    </message>
    <message>
        <source>: the elevation is not a finite number.</source>
        <translation>: the elevation is not a finite number.</translation>
    </message>
    <message>
        <source>Leg </source>
        <translation>Leg </translation>
    </message>
    <message>
        <source>: the height difference is not a finite number.</source>
        <translation>: the height difference is not a finite number.</translation>
    </message>
    <message>
        <source>    No fixed elevation: the stations get no elevations.</source>
        <translation>    No fixed elevation: the stations get no elevations.</translation>
    </message>
    <message>
        <source>: no height difference, but the leg lies between the fixed elevations of </source>
        <translation>: no height difference, but the leg lies between the fixed elevations of </translation>
    </message>
    <message>
        <source> and </source>
        <translation> and </translation>
    </message>
    <message>
        <source>    One fixed elevation (</source>
        <translation>    One fixed elevation (</translation>
    </message>
    <message>
        <source>): the elevations are carried without a check.</source>
        <translation>): the elevations are carried without a check.</translation>
    </message>
    <message>
        <source>    Vertical section </source>
        <translation>    Vertical section </translation>
    </message>
    <message>
        <source> : misclosure = </source>
        <translation> : misclosure = </translation>
    </message>
    <message>
        <source> m, allowance = </source>
        <translation> m, allowance = </translation>
    </message>
    <message>
        <source>passed.</source>
        <translation>passed.</translation>
    </message>
    <message>
        <source>failed.</source>
        <translation>failed.</translation>
    </message>
    <message>
        <source>Vertical section </source>
        <translation>Vertical section </translation>
    </message>
    <message>
        <source>: the legs have no length to spread the misclosure of </source>
        <translation>: the legs have no length to spread the misclosure of </translation>
    </message>
    <message>
        <source> m over.</source>
        <translation> m over.</translation>
    </message>
    <message>
        <source>    Adjustment of the heights : </source>
        <translation>    Adjustment of the heights : </translation>
    </message>
    <message>
        <source>    A-priori standard deviation of a height difference : </source>
        <translation>    A-priori standard deviation of a height difference : </translation>
    </message>
    <message>
        <source>The least-squares adjustment of the heights cannot be made: an elevation is not tied to a fixed one.</source>
        <translation>The least-squares adjustment of the heights cannot be made: an elevation is not tied to a fixed one.</translation>
    </message>
    <message>
        <source>    Height variance factor = </source>
        <translation>    Height variance factor = </translation>
    </message>
    <message>
        <source>    Global test of the heights (chi-square, 95 %) : </source>
        <translation>    Global test of the heights (chi-square, 95 %) : </translation>
    </message>
    <message>
        <source>    No redundancy in the heights: the global test cannot be made; the standard deviations are a priori.</source>
        <translation>    No redundancy in the heights: the global test cannot be made; the standard deviations are a priori.</translation>
    </message>
    <message>
        <source>: the elevation overflows; check the height differences.</source>
        <translation>: the elevation overflows; check the height differences.</translation>
    </message>
    <message>
        <source>: the corrected height difference overflows; check the height differences.</source>
        <translation>: the corrected height difference overflows; check the height differences.</translation>
    </message>
</context>
<context>
    <name>tess::ComputationSheet</name>
    <message>
        <source>TRAVERSE COMPUTATION ON UTM</source>
        <translation>TRAVERSE COMPUTATION ON UTM</translation>
    </message>
    <message>
        <source>TRAVERSE COMPUTATION</source>
        <translation>TRAVERSE COMPUTATION</translation>
    </message>
    <message>
        <source>Project : </source>
        <translation>Project : </translation>
    </message>
    <message>
        <source>Location : </source>
        <translation>Location : </translation>
    </message>
    <message>
        <source>Loop No. : </source>
        <translation>Loop No. : </translation>
    </message>
    <message>
        <source>Observed Date : </source>
        <translation>Observed Date : </translation>
    </message>
    <message>
        <source>From Station : </source>
        <translation>From Station : </translation>
    </message>
    <message>
        <source>To Station : </source>
        <translation>To Station : </translation>
    </message>
    <message>
        <source> section </source>
        <translation> section </translation>
    </message>
    <message>
        <source>Error angle</source>
        <translation>Error angle</translation>
    </message>
    <message>
        <source> second</source>
        <translation> second</translation>
    </message>
    <message>
        <source>Correction angle</source>
        <translation>Correction angle</translation>
    </message>
    <message>
        <source>Mean Latitude = </source>
        <translation>Mean Latitude = </translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>N/A</translation>
    </message>
    <message>
        <source>Mean Elevation = </source>
        <translation>Mean Elevation = </translation>
    </message>
    <message>
        <source>Combined Scale Factor = </source>
        <translation>Combined Scale Factor = </translation>
    </message>
    <message>
        <source>Sum Observed Distance = </source>
        <translation>Sum Observed Distance = </translation>
    </message>
    <message>
        <source>Sum Grid Distance = </source>
        <translation>Sum Grid Distance = </translation>
    </message>
    <message>
        <source>Error in Northing = </source>
        <translation>Error in Northing = </translation>
    </message>
    <message>
        <source>Error in Easting = </source>
        <translation>Error in Easting = </translation>
    </message>
    <message>
        <source>Linear Closure = </source>
        <translation>Linear Closure = </translation>
    </message>
    <message>
        <source>Closing Ratio = </source>
        <translation>Closing Ratio = </translation>
    </message>
    <message>
        <source>&amp;RPage &amp;P of &amp;N</source>
        <translation>&amp;RPage &amp;P of &amp;N</translation>
    </message>
</context>
<context>
    <name>tess::NetworkReport</name>
    <message>
        <source>MEMBERS</source>
        <translation>MEMBERS</translation>
    </message>
    <message>
        <source>%1, %2 points, %3 observations</source>
        <translation>%1, %2 points, %3 observations</translation>
    </message>
    <message>
        <source>direction</source>
        <translation>direction</translation>
    </message>
    <message>
        <source>angle</source>
        <translation>angle</translation>
    </message>
    <message>
        <source>distance</source>
        <translation>distance</translation>
    </message>
    <message>
        <source>azimuth</source>
        <translation>azimuth</translation>
    </message>
    <message>
        <source>height-difference</source>
        <translation>height-difference</translation>
    </message>
    <message>
        <source>STATISTICS</source>
        <translation>STATISTICS</translation>
    </message>
    <message>
        <source>Observations = %1</source>
        <translation>Observations = %1</translation>
    </message>
    <message>
        <source>Unknowns = %1</source>
        <translation>Unknowns = %1</translation>
    </message>
    <message>
        <source>Degrees of freedom = %1</source>
        <translation>Degrees of freedom = %1</translation>
    </message>
    <message>
        <source>Iterations = %1</source>
        <translation>Iterations = %1</translation>
    </message>
    <message>
        <source>Variance factor s0² = </source>
        <translation>Variance factor s0² = </translation>
    </message>
    <message>
        <source>Global test (χ², 95 %) : </source>
        <translation>Global test (χ², 95 %) : </translation>
    </message>
    <message>
        <source>passed</source>
        <translation>passed</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>failed</translation>
    </message>
    <message>
        <source>Accepted from </source>
        <translation>Accepted from </translation>
    </message>
    <message>
        <source> to </source>
        <translation> to </translation>
    </message>
    <message>
        <source>No redundancy: the global test cannot be made; the standard deviations are a priori.</source>
        <translation>No redundancy: the global test cannot be made; the standard deviations are a priori.</translation>
    </message>
    <message>
        <source>Datum : </source>
        <translation>Datum : </translation>
    </message>
    <message>
        <source>free (inner constraints)</source>
        <translation>free (inner constraints)</translation>
    </message>
    <message>
        <source>fixed points held</source>
        <translation>fixed points held</translation>
    </message>
    <message>
        <source>Confidence ellipses : </source>
        <translation>Confidence ellipses : </translation>
    </message>
    <message>
        <source>Suspected outlier : </source>
        <translation>Suspected outlier : </translation>
    </message>
    <message>
        <source>Suspected outlier : none (no |w| above </source>
        <translation>Suspected outlier : none (no |w| above </translation>
    </message>
    <message>
        <source>Relative precision (95 %) : </source>
        <translation>Relative precision (95 %) : </translation>
    </message>
    <message>
        <source>Every pair passed</source>
        <translation>Every pair passed</translation>
    </message>
    <message>
        <source>%1 pairs failed</source>
        <translation>%1 pairs failed</translation>
    </message>
    <message>
        <source>POINTS (metres)</source>
        <translation>POINTS (metres)</translation>
    </message>
    <message>
        <source>fixed</source>
        <translation>fixed</translation>
    </message>
    <message>
        <source>free</source>
        <translation>free</translation>
    </message>
    <message>
        <source>OBSERVATIONS (residuals of angles in seconds)</source>
        <translation>OBSERVATIONS (residuals of angles in seconds)</translation>
    </message>
    <message>
        <source>held</source>
        <translation>held</translation>
    </message>
    <message>
        <source>outlier?</source>
        <translation>outlier?</translation>
    </message>
    <message>
        <source>not checked</source>
        <translation>not checked</translation>
    </message>
    <message>
        <source>RELATIVE ELLIPSES OF THE OBSERVED PAIRS (standard, metres)</source>
        <translation>RELATIVE ELLIPSES OF THE OBSERVED PAIRS (standard, metres)</translation>
    </message>
    <message>
        <source>NETWORK ADJUSTMENT</source>
        <translation>NETWORK ADJUSTMENT</translation>
    </message>
</context>
<context>
    <name>tess::PageSettings</name>
    <message>
        <source>The page settings in %1: %2 is %3; its default is used.</source>
        <translation>The page settings in %1: %2 is %3; its default is used.</translation>
    </message>
    <message>
        <source>The page settings in %1 cannot be used: %2 The default margins are used.</source>
        <translation>The page settings in %1 cannot be used: %2 The default margins are used.</translation>
    </message>
    <message>
        <source>The %1 margin must be a number of 0 or more.</source>
        <translation>The %1 margin must be a number of 0 or more.</translation>
    </message>
    <message>
        <source>The left and right margins leave less than %1 of the page&apos;s width of %2.</source>
        <translation>The left and right margins leave less than %1 of the page&apos;s width of %2.</translation>
    </message>
    <message>
        <source>The top and bottom margins leave less than %1 of the page&apos;s height of %2.</source>
        <translation>The top and bottom margins leave less than %1 of the page&apos;s height of %2.</translation>
    </message>
    <message>
        <source>The %1 margin lies beyond the page&apos;s height of %2.</source>
        <translation>The %1 margin lies beyond the page&apos;s height of %2.</translation>
    </message>
</context>
<context>
    <name>tess::ResultColumns</name>
    <message>
        <source>No.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>Observed
Angle</source>
        <translation>Observed
Angle</translation>
    </message>
    <message>
        <source>Corr.
(sec.)</source>
        <translation>Corr.
(sec.)</translation>
    </message>
    <message>
        <source>Corr.
(sec)</source>
        <translation>Corr.
(sec)</translation>
    </message>
    <message>
        <source>Adjusted
Angle</source>
        <translation>Adjusted
Angle</translation>
    </message>
    <message>
        <source>Adjusted
Azimuth</source>
        <translation>Adjusted
Azimuth</translation>
    </message>
    <message>
        <source>Observed
Distance</source>
        <translation>Observed
Distance</translation>
    </message>
    <message>
        <source>Grid
Distance</source>
        <translation>Grid
Distance</translation>
    </message>
    <message>
        <source>Lat.</source>
        <translation>Lat.</translation>
    </message>
    <message>
        <source>Dep.</source>
        <translation>Dep.</translation>
    </message>
    <message>
        <source>Correction</source>
        <translation>Correction</translation>
    </message>
    <message>
        <source>Northing</source>
        <translation>Northing</translation>
    </message>
    <message>
        <source>Easting</source>
        <translation>Easting</translation>
    </message>
    <message>
        <source>Adjusted Coordinates</source>
        <translation>Adjusted Coordinates</translation>
    </message>
    <message>
        <source>Observed</source>
        <translation>Observed</translation>
    </message>
    <message>
        <source>Height Difference</source>
        <translation>Height Difference</translation>
    </message>
    <message>
        <source>Corrected</source>
        <translation>Corrected</translation>
    </message>
    <message>
        <source>Elevation</source>
        <translation>Elevation</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>Std. Dev. (m)</source>
        <translation>Std. Dev. (m)</translation>
    </message>
    <message>
        <source>E</source>
        <translation>E</translation>
    </message>
    <message>
        <source>H</source>
        <translation>H</translation>
    </message>
    <message>
        <source>a</source>
        <translation>a</translation>
    </message>
    <message>
        <source>Error Ellipse</source>
        <translation>Error Ellipse</translation>
    </message>
    <message>
        <source>b</source>
        <translation>b</translation>
    </message>
    <message>
        <source>Az.(deg)</source>
        <translation>Az.(deg)</translation>
    </message>
    <message>
        <source>Angle(s)</source>
        <translation>Angle(s)</translation>
    </message>
    <message>
        <source>Residual</source>
        <translation>Residual</translation>
    </message>
    <message>
        <source>Dist.(m)</source>
        <translation>Dist.(m)</translation>
    </message>
    <message>
        <source>Height(m)</source>
        <translation>Height(m)</translation>
    </message>
    <message>
        <source>Resid.
(sec.)</source>
        <translation>Resid.
(sec.)</translation>
    </message>
    <message>
        <source>Resid.
(sec)</source>
        <translation>Resid.
(sec)</translation>
    </message>
    <message>
        <source>Point</source>
        <translation>Point</translation>
    </message>
    <message>
        <source>Datum</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Standard ellipse</source>
        <translation>Standard ellipse</translation>
    </message>
    <message>
        <source>Az a</source>
        <translation>Az a</translation>
    </message>
    <message>
        <source>Confidence ellipse</source>
        <translation>Confidence ellipse</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>At</source>
        <translation>At</translation>
    </message>
    <message>
        <source>From</source>
        <translation>From</translation>
    </message>
    <message>
        <source>To</source>
        <translation>To</translation>
    </message>
    <message>
        <source>Adjusted</source>
        <translation>Adjusted</translation>
    </message>
    <message>
        <source>MDB</source>
        <translation>MDB</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>Relative precision</source>
        <translation>Relative precision</translation>
    </message>
    <message>
        <source>allowed</source>
        <translation>allowed</translation>
    </message>
    <message>
        <source>verdict</source>
        <translation>verdict</translation>
    </message>
</context>
<context>
    <name>tess::ResultText</name>
    <message>
        <source>exact</source>
        <translation>exact</translation>
    </message>
    <message>
        <source>Error angle section  </source>
        <translation>Error angle section  </translation>
    </message>
    <message>
        <source>  second.</source>
        <translation>  second.</translation>
    </message>
    <message>
        <source>Correction angle section  </source>
        <translation>Correction angle section  </translation>
    </message>
    <message>
        <source>least-squares residuals</source>
        <translation>least-squares residuals</translation>
    </message>
</context>
<context>
    <name>tess::SaveFailure</name>
    <message>
        <source>The traverse file was not saved.<byte value="xd"/></source>
        <translation>The traverse file was not saved.<byte value="xd"/></translation>
    </message>
    <message>
        <source>File handling error occurred. Details: </source>
        <translation>File handling error occurred. Details: </translation>
    </message>
    <message>
        <source>Cannot save the PDF: </source>
        <translation>Cannot save the PDF: </translation>
    </message>
    <message>
        <source>Cannot save </source>
        <translation>Cannot save </translation>
    </message>
</context>
<context>
    <name>tess::TCalcMemoBox</name>
    <message>
        <source>Computation information</source>
        <translation>Computation information</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>tess::TNetworkCanvas</name>
    <message>
        <source>%1 ellipses × %2    ▲ BM fixed   ⊕ TBM free</source>
        <translation>%1 ellipses × %2    ▲ BM fixed   ⊕ TBM free</translation>
    </message>
    <message>
        <source>Confidence</source>
        <translation>Confidence</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
</context>
<context>
    <name>tess::TNetworkPlotWindow</name>
    <message>
        <source>Network plot</source>
        <translation>Network plot</translation>
    </message>
    <message>
        <source>Confidence ellipses</source>
        <translation>Confidence ellipses</translation>
    </message>
    <message>
        <source>Relative ellipses</source>
        <translation>Relative ellipses</translation>
    </message>
    <message>
        <source>Zoom all</source>
        <translation>Zoom all</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Save as DXF...</source>
        <translation>Save as DXF...</translation>
    </message>
</context>
<context>
    <name>tess::TNetworkResultsWindow</name>
    <message>
        <source>direction</source>
        <translation>direction</translation>
    </message>
    <message>
        <source>angle</source>
        <translation>angle</translation>
    </message>
    <message>
        <source>distance</source>
        <translation>distance</translation>
    </message>
    <message>
        <source>azimuth</source>
        <translation>azimuth</translation>
    </message>
    <message>
        <source>height difference</source>
        <translation>height difference</translation>
    </message>
    <message>
        <source>Network adjustment</source>
        <translation>Network adjustment</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Observations</source>
        <translation>Observations</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Point</source>
        <translation>Point</translation>
    </message>
    <message>
        <source>Datum</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>N (m)</source>
        <translation>N (m)</translation>
    </message>
    <message>
        <source>E (m)</source>
        <translation>E (m)</translation>
    </message>
    <message>
        <source>σN (m)</source>
        <translation>σN (m)</translation>
    </message>
    <message>
        <source>σE (m)</source>
        <translation>σE (m)</translation>
    </message>
    <message>
        <source>Ellipse a (m)</source>
        <translation>Ellipse a (m)</translation>
    </message>
    <message>
        <source>Ellipse b (m)</source>
        <translation>Ellipse b (m)</translation>
    </message>
    <message>
        <source>Ellipse azimuth</source>
        <translation>Ellipse azimuth</translation>
    </message>
    <message>
        <source>a at %1 % (m)</source>
        <translation>a at %1 % (m)</translation>
    </message>
    <message>
        <source>b at %1 % (m)</source>
        <translation>b at %1 % (m)</translation>
    </message>
    <message>
        <source>fixed</source>
        <translation>fixed</translation>
    </message>
    <message>
        <source>free</source>
        <translation>free</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>At</source>
        <translation>At</translation>
    </message>
    <message>
        <source>From</source>
        <translation>From</translation>
    </message>
    <message>
        <source>To</source>
        <translation>To</translation>
    </message>
    <message>
        <source>Observed</source>
        <translation>Observed</translation>
    </message>
    <message>
        <source>Adjusted</source>
        <translation>Adjusted</translation>
    </message>
    <message>
        <source>Residual</source>
        <translation>Residual</translation>
    </message>
    <message>
        <source>MDB</source>
        <translation>MDB</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source> (held)</source>
        <translation> (held)</translation>
    </message>
    <message>
        <source>Double-click to open %1 at row %2</source>
        <translation>Double-click to open %1 at row %2</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Unknowns</source>
        <translation>Unknowns</translation>
    </message>
    <message>
        <source>Degrees of freedom</source>
        <translation>Degrees of freedom</translation>
    </message>
    <message>
        <source>Variance factor s₀²</source>
        <translation>Variance factor s₀²</translation>
    </message>
    <message>
        <source>χ² global test (95 %)</source>
        <translation>χ² global test (95 %)</translation>
    </message>
    <message>
        <source>passed</source>
        <translation>passed</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>failed</translation>
    </message>
    <message>
        <source>, accepted from </source>
        <translation>, accepted from </translation>
    </message>
    <message>
        <source> to </source>
        <translation> to </translation>
    </message>
    <message>
        <source>none (no redundancy)</source>
        <translation>none (no redundancy)</translation>
    </message>
    <message>
        <source>not possible without redundancy; the standard deviations are a priori</source>
        <translation>not possible without redundancy; the standard deviations are a priori</translation>
    </message>
    <message>
        <source>Iterations</source>
        <translation>Iterations</translation>
    </message>
    <message>
        <source>free network, inner constraints on the approximate coordinates of all points</source>
        <translation>free network, inner constraints on the approximate coordinates of all points</translation>
    </message>
    <message>
        <source>fixed and weighted points as given</source>
        <translation>fixed and weighted points as given</translation>
    </message>
    <message>
        <source>Confidence of the ellipses</source>
        <translation>Confidence of the ellipses</translation>
    </message>
    <message>
        <source> % (factor </source>
        <translation> % (factor </translation>
    </message>
    <message>
        <source>Suspected outlier</source>
        <translation>Suspected outlier</translation>
    </message>
    <message>
        <source>none (no |w| above </source>
        <translation>none (no |w| above </translation>
    </message>
    <message>
        <source>Relative precision</source>
        <translation>Relative precision</translation>
    </message>
    <message>
        <source>not tested</source>
        <translation>not tested</translation>
    </message>
    <message>
        <source>Relative precision test (95 %)</source>
        <translation>Relative precision test (95 %)</translation>
    </message>
    <message>
        <source> m, allowed </source>
        <translation> m, allowed </translation>
    </message>
    <message>
        <source>every pair passed</source>
        <translation>every pair passed</translation>
    </message>
    <message>
        <source> pairs failed</source>
        <translation> pairs failed</translation>
    </message>
    <message>
        <source>suspected outlier</source>
        <translation>suspected outlier</translation>
    </message>
</context>
<context>
    <name>tess::TPageSetupForm</name>
    <message>
        <source>Page Setup</source>
        <translation>Page Setup</translation>
    </message>
    <message>
        <source>Margin</source>
        <translation>Margin</translation>
    </message>
    <message>
        <source>Inches</source>
        <translation>Inches</translation>
    </message>
    <message>
        <source>Centimeters</source>
        <translation>Centimeters</translation>
    </message>
    <message>
        <source>Paper orientation</source>
        <translation>Paper orientation</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Landscape</translation>
    </message>
    <message>
        <source>Landscape for a table too wide</source>
        <translation>Landscape for a table too wide</translation>
    </message>
    <message>
        <source>Off: the paper lies as chosen, and a wide table is printed smaller or on further pages of columns</source>
        <translation>Off: the paper lies as chosen, and a wide table is printed smaller or on further pages of columns</translation>
    </message>
    <message>
        <source>Page number</source>
        <translation>Page number</translation>
    </message>
    <message>
        <source>Footer</source>
        <translation>Footer</translation>
    </message>
    <message>
        <source>Header</source>
        <translation>Header</translation>
    </message>
    <message>
        <source>None</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>Font...</source>
        <translation>Font...</translation>
    </message>
    <message>
        <source>format (%d = Page)</source>
        <translation>format (%d = Page)</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Header Title</source>
        <translation>Header Title</translation>
    </message>
    <message>
        <source>Footer Title</source>
        <translation>Footer Title</translation>
    </message>
    <message>
        <source>Printer setup...</source>
        <translation>Printer setup...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>The page settings could not be stored in </source>
        <translation>The page settings could not be stored in </translation>
    </message>
    <message>
        <source>Left margin</source>
        <translation>Left margin</translation>
    </message>
    <message>
        <source>Right margin</source>
        <translation>Right margin</translation>
    </message>
    <message>
        <source>Top margin</source>
        <translation>Top margin</translation>
    </message>
    <message>
        <source>Bottom margin</source>
        <translation>Bottom margin</translation>
    </message>
</context>
<context>
    <name>tess::TPrintPreviewForm</name>
    <message>
        <source>Traverse Computation Result</source>
        <translation>Traverse Computation Result</translation>
    </message>
    <message>
        <source>Page Setup...</source>
        <translation>Page Setup...</translation>
    </message>
    <message>
        <source>Print Setup</source>
        <translation>Print Setup</translation>
    </message>
    <message>
        <source>Print dialog</source>
        <translation>Print dialog</translation>
    </message>
    <message>
        <source>Save as PDF...</source>
        <translation>Save as PDF...</translation>
    </message>
    <message>
        <source>Previous Page</source>
        <translation>Previous Page</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>Next Page</translation>
    </message>
    <message>
        <source>View mode</source>
        <translation>View mode</translation>
    </message>
    <message>
        <source>Page Width</source>
        <translation>Page Width</translation>
    </message>
    <message>
        <source>Whole Page</source>
        <translation>Whole Page</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>ไปหน้าถัดไป</source>
        <translation>Go to the next page</translation>
    </message>
    <message>
        <source>ตั้งหน้ากระดาษเครื่องพิมพ์</source>
        <translation>Set up the printer&apos;s page</translation>
    </message>
    <message>
        <source>ไปหน้าก่อนหน้านี้</source>
        <translation>Go to the previous page</translation>
    </message>
    <message>
        <source>วาดใหม่</source>
        <translation>Draw again</translation>
    </message>
    <message>
        <source>เลือกขนาดการแสดงผล</source>
        <translation>Choose the size of the view</translation>
    </message>
    <message>
        <source>พิมพ์ออกเครื่องพิมพ์</source>
        <translation>Print on the printer</translation>
    </message>
    <message>
        <source>ตั้งค่าเครื่องพิมพ์</source>
        <translation>Set up the printer</translation>
    </message>
    <message>
        <source>บันทึกผลลัพธ์เป็นไฟล์ PDF</source>
        <translation>Save the result as a PDF file</translation>
    </message>
    <message>
        <source> The default margins are used.</source>
        <translation> The default margins are used.</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>The report could not be printed.</source>
        <translation>The report could not be printed.</translation>
    </message>
    <message>
        <source>File %1 has been saved completely.</source>
        <translation>File %1 has been saved completely.</translation>
    </message>
</context>
<context>
    <name>tess::TPrintPrompts</name>
    <message>
        <source>Save report as PDF</source>
        <translation>Save report as PDF</translation>
    </message>
    <message>
        <source>PDF documents (*.pdf);;All files (*)</source>
        <translation>PDF documents (*.pdf);;All files (*)</translation>
    </message>
</context>
<context>
    <name>tess::TReductionReportWindow</name>
    <message>
        <source>The reduction report was not saved: </source>
        <translation>The reduction report was not saved: </translation>
    </message>
    <message>
        <source>Reduction report</source>
        <translation>Reduction report</translation>
    </message>
    <message>
        <source>&amp;Save...</source>
        <translation>&amp;Save...</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>tess::TReportLayout</name>
    <message>
        <source>The table is wider than portrait paper: the report is laid out in landscape.</source>
        <translation>The table is wider than portrait paper: the report is laid out in landscape.</translation>
    </message>
    <message>
        <source>The table is set in %1 pt to fit the page&apos;s width.</source>
        <translation>The table is set in %1 pt to fit the page&apos;s width.</translation>
    </message>
    <message>
        <source>The table is wider than the page: its columns continue on %1 runs of pages, each with the station columns.</source>
        <translation>The table is wider than the page: its columns continue on %1 runs of pages, each with the station columns.</translation>
    </message>
    <message>
        <source>TRAVERSE COMPUTATION ON UTM</source>
        <translation>TRAVERSE COMPUTATION ON UTM</translation>
    </message>
    <message>
        <source>TRAVERSE COMPUTATION</source>
        <translation>TRAVERSE COMPUTATION</translation>
    </message>
    <message>
        <source>PROJECT  :  </source>
        <translation>PROJECT  :  </translation>
    </message>
    <message>
        <source>LOCATION  :  </source>
        <translation>LOCATION  :  </translation>
    </message>
    <message>
        <source>LOOP NO.  :  </source>
        <translation>LOOP NO.  :  </translation>
    </message>
    <message>
        <source>OBSERVED DATE  :  </source>
        <translation>OBSERVED DATE  :  </translation>
    </message>
    <message>
        <source>FROM STATION  :  </source>
        <translation>FROM STATION  :  </translation>
    </message>
    <message>
        <source>TO STATION  :  </source>
        <translation>TO STATION  :  </translation>
    </message>
    <message>
        <source>  Section  = &gt; %1 = </source>
        <translation>  Section  = &gt; %1 = </translation>
    </message>
    <message>
        <source>Error angle</source>
        <translation>Error angle</translation>
    </message>
    <message>
        <source> second.</source>
        <translation> second.</translation>
    </message>
    <message>
        <source>Correction angle  = </source>
        <translation>Correction angle  = </translation>
    </message>
    <message>
        <source>Mean Latitude = </source>
        <translation>Mean Latitude = </translation>
    </message>
    <message>
        <source>Mean Elevation = </source>
        <translation>Mean Elevation = </translation>
    </message>
    <message>
        <source>Mean Latitude =  -</source>
        <translation>Mean Latitude =  -</translation>
    </message>
    <message>
        <source>Mean Elevation =  -</source>
        <translation>Mean Elevation =  -</translation>
    </message>
    <message>
        <source>Sum observed distance = </source>
        <translation>Sum observed distance = </translation>
    </message>
    <message>
        <source>Sum Grid distance = </source>
        <translation>Sum Grid distance = </translation>
    </message>
    <message>
        <source>Error in Northing = </source>
        <translation>Error in Northing = </translation>
    </message>
    <message>
        <source>Error in Easting = </source>
        <translation>Error in Easting = </translation>
    </message>
    <message>
        <source>Linear Closure = </source>
        <translation>Linear Closure = </translation>
    </message>
    <message>
        <source>Closing Ratio = </source>
        <translation>Closing Ratio = </translation>
    </message>
    <message>
        <source>Page %d</source>
        <translation>Page %d</translation>
    </message>
</context>
<context>
    <name>tess::TTableLayout</name>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>Horizontal Angle</source>
        <translation>Horizontal Angle</translation>
    </message>
    <message>
        <source>Control Azimuth</source>
        <translation>Control Azimuth</translation>
    </message>
    <message>
        <source>Horizontal Distance</source>
        <translation>Horizontal Distance</translation>
    </message>
    <message>
        <source>Northing</source>
        <translation>Northing</translation>
    </message>
    <message>
        <source>Easting</source>
        <translation>Easting</translation>
    </message>
    <message>
        <source>Elevation / Height Difference</source>
        <translation>Elevation / Height Difference</translation>
    </message>
</context>
<context>
    <name>tess::TTravGrid</name>
    <message>
        <source>&amp;Grid editable</source>
        <translation>&amp;Grid editable</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>&amp;Paste whole table</source>
        <translation>&amp;Paste whole table</translation>
    </message>
    <message>
        <source>Com&amp;pute Azimuht/Dist from fixed Control...</source>
        <translation>Com&amp;pute Azimuht/Dist from fixed Control...</translation>
    </message>
    <message>
        <source>&amp;Insert station</source>
        <translation>&amp;Insert station</translation>
    </message>
    <message>
        <source>&amp;Delete station</source>
        <translation>&amp;Delete station</translation>
    </message>
    <message>
        <source>Cut the whole input table to the clipboard? The table will be empty.</source>
        <translation>Cut the whole input table to the clipboard? The table will be empty.</translation>
    </message>
    <message>
        <source>Replace the input table from station 1 on with the text on the clipboard?</source>
        <translation>Replace the input table from station 1 on with the text on the clipboard?</translation>
    </message>
</context>
<context>
    <name>tess::TUserPrompts</name>
    <message>
        <source>&amp;Do not ask again</source>
        <translation>&amp;Do not ask again</translation>
    </message>
</context>
<context>
    <name>tess::TfrmAboutBox</name>
    <message>
        <source>About  Tessarovinda</source>
        <translation>About  Tessarovinda</translation>
    </message>
    <message>
        <source>&amp;version </source>
        <translation>&amp;version </translation>
    </message>
    <message>
        <source>For Civil/Surveyor</source>
        <translation>For Civil/Surveyor</translation>
    </message>
    <message>
        <source>#Developed by the Tessarovinda developers</source>
        <translation>#Developed by the Tessarovinda developers</translation>
    </message>
    <message>
        <source>@Built with C++20, Qt 6 and CMake on Debian</source>
        <translation>@Built with C++20, Qt 6 and CMake on Debian</translation>
    </message>
    <message>
        <source>%Use to calculate single loop traverse.</source>
        <translation>%Use to calculate single loop traverse.</translation>
    </message>
    <message>
        <source>&amp;Design for usability.</source>
        <translation>&amp;Design for usability.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>tess::TfrmAdjustment</name>
    <message>
        <source>Adjustment method...</source>
        <translation>Adjustment method...</translation>
    </message>
    <message>
        <source>A-priori standard deviations (least squares)</source>
        <translation>A-priori standard deviations (least squares)</translation>
    </message>
    <message>
        <source>mm +</source>
        <translation>mm +</translation>
    </message>
    <message>
        <source>ppm</source>
        <translation>ppm</translation>
    </message>
    <message>
        <source>sec.</source>
        <translation>sec.</translation>
    </message>
    <message>
        <source>Angle : </source>
        <translation>Angle : </translation>
    </message>
    <message>
        <source>Distance : </source>
        <translation>Distance : </translation>
    </message>
    <message>
        <source>Closure standard</source>
        <translation>Closure standard</translation>
    </message>
    <message>
        <source>sec. x √N</source>
        <translation>sec. x √N</translation>
    </message>
    <message>
        <source>Standard : </source>
        <translation>Standard : </translation>
    </message>
    <message>
        <source>Angles : </source>
        <translation>Angles : </translation>
    </message>
    <message>
        <source>Closing ratio : </source>
        <translation>Closing ratio : </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Method : </source>
        <translation>Method : </translation>
    </message>
    <message>
        <source>A custom closure standard needs K (seconds) and the ratio 1 : N as numbers.</source>
        <translation>A custom closure standard needs K (seconds) and the ratio 1 : N as numbers.</translation>
    </message>
    <message>
        <source>A custom closure standard: </source>
        <translation>A custom closure standard: </translation>
    </message>
    <message>
        <source>Please type the standard deviations as numbers.</source>
        <translation>Please type the standard deviations as numbers.</translation>
    </message>
    <message>
        <source>Heights</source>
        <translation>Heights</translation>
    </message>
    <message>
        <source>mm x √L (km)</source>
        <translation>mm x √L (km)</translation>
    </message>
    <message>
        <source>Height difference (least squares) : </source>
        <translation>Height difference (least squares) : </translation>
    </message>
    <message>
        <source>Vertical closure : </source>
        <translation>Vertical closure : </translation>
    </message>
    <message>
        <source>Please type the height difference&apos;s standard deviation and the vertical closure standard as numbers.</source>
        <translation>Please type the height difference&apos;s standard deviation and the vertical closure standard as numbers.</translation>
    </message>
</context>
<context>
    <name>tess::TfrmMain</name>
    <message>
        <source>Open Tessarovinda file...</source>
        <translation>Open Tessarovinda file...</translation>
    </message>
    <message>
        <source>Save as Tessarovinda.</source>
        <translation>Save as Tessarovinda.</translation>
    </message>
    <message>
        <source>เปิดไฟล์ :  </source>
        <translation>Opened file :  </translation>
    </message>
    <message>
        <source>  สำเร็จเรียบร้อย</source>
        <translation>  successfully</translation>
    </message>
    <message>
        <source>จัดเก็บไฟล์  : </source>
        <translation>Saved file  : </translation>
    </message>
    <message>
        <source> เรียบร้อยแล้ว</source>
        <translation> successfully</translation>
    </message>
    <message>
        <source>ไฟล์วงรอบจัดเก็บด้วย Tessarovinda ฟอร์แม็ตของไฟล์รุ่น </source>
        <translation>The traverse file is stored in the Tessarovinda file format version </translation>
    </message>
    <message>
        <source>  เป็นรุ่นปัจจุบันล่าสุดแล้ว</source>
        <translation>  which is the current version</translation>
    </message>
    <message>
        <source>ไฟล์วงรอบจัดเก็บด้วย Tessarovinda รุ่น </source>
        <translation>The traverse file was stored by Tessarovinda version </translation>
    </message>
    <message>
        <source> การจัดเก็บครั้งต่อไปจะถูกปรับเป็นรุ่นปัจจุบัน</source>
        <translation> the next save brings it to the current version</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Import field data...</source>
        <translation>Import field data...</translation>
    </message>
    <message>
        <source>All field data (</source>
        <translation>All field data (</translation>
    </message>
    <message>
        <source> is none of the field files Tessarovinda imports: </source>
        <translation> is none of the field files Tessarovinda imports: </translation>
    </message>
    <message>
        <source>: no traverse: </source>
        <translation>: no traverse: </translation>
    </message>
    <message>
        <source>Field data reduced without warnings</source>
        <translation>Field data reduced without warnings</translation>
    </message>
    <message>
        <source> warning: </source>
        <translation> warning: </translation>
    </message>
    <message>
        <source> warnings, the first: </source>
        <translation> warnings, the first: </translation>
    </message>
    <message>
        <source>Save the reduction report as</source>
        <translation>Save the reduction report as</translation>
    </message>
    <message>
        <source>Text (*.txt)</source>
        <translation>Text (*.txt)</translation>
    </message>
    <message>
        <source>The data has been changed. Do you want to save it first?</source>
        <translation>The data has been changed. Do you want to save it first?</translation>
    </message>
    <message>
        <source> is none of the files Tessarovinda opens: </source>
        <translation> is none of the files Tessarovinda opens: </translation>
    </message>
    <message>
        <source> is not format of Tessarovinda.</source>
        <translation> is not format of Tessarovinda.</translation>
    </message>
    <message>
        <source>Data file version is </source>
        <translation>Data file version is </translation>
    </message>
    <message>
        <source>But the &quot;</source>
        <translation>But the &quot;</translation>
    </message>
    <message>
        <source>&quot; was saved from version </source>
        <translation>&quot; was saved from version </translation>
    </message>
    <message>
        <source>Do you want to save to a new version?</source>
        <translation>Do you want to save to a new version?</translation>
    </message>
    <message>
        <source>Data file need to save to a new version.</source>
        <translation>Data file need to save to a new version.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>New</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Open...</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Save As...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>Print pre&amp;view...</source>
        <translation>Print pre&amp;view...</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>Recent</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Redo</translation>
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
        <source>&amp;View</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>&amp;Traverse</source>
        <translation>&amp;Traverse</translation>
    </message>
    <message>
        <source>Project &amp;Information ...</source>
        <translation>Project &amp;Information ...</translation>
    </message>
    <message>
        <source>&amp;UTM settings...</source>
        <translation>&amp;UTM settings...</translation>
    </message>
    <message>
        <source>&amp;Adjustment method...</source>
        <translation>&amp;Adjustment method...</translation>
    </message>
    <message>
        <source>&amp;Compute ...</source>
        <translation>&amp;Compute ...</translation>
    </message>
    <message>
        <source>Computation &amp;log ...</source>
        <translation>Computation &amp;log ...</translation>
    </message>
    <message>
        <source>Computation &amp;result ...</source>
        <translation>Computation &amp;result ...</translation>
    </message>
    <message>
        <source>&amp;Geographic coordinates ...</source>
        <translation>&amp;Geographic coordinates ...</translation>
    </message>
    <message>
        <source>Traverse &amp;plot ...</source>
        <translation>Traverse &amp;plot ...</translation>
    </message>
    <message>
        <source>&amp;Open result in spreadsheet program</source>
        <translation>&amp;Open result in spreadsheet program</translation>
    </message>
    <message>
        <source>&amp;Save result to spreadsheet...</source>
        <translation>&amp;Save result to spreadsheet...</translation>
    </message>
    <message>
        <source>&amp;Export points...</source>
        <translation>&amp;Export points...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>User manual</source>
        <translation>User manual</translation>
    </message>
    <message>
        <source>About ...</source>
        <translation>About ...</translation>
    </message>
    <message>
        <source>Input table</source>
        <translation>Input table</translation>
    </message>
    <message>
        <source>Create new traverse file</source>
        <translation>Create new traverse file</translation>
    </message>
    <message>
        <source>สร้างไฟล์วงรอบใหม่</source>
        <translation>Create a new traverse file</translation>
    </message>
    <message>
        <source>Open traverse file ...</source>
        <translation>Open traverse file ...</translation>
    </message>
    <message>
        <source>เปิดไฟล์ข้อมูลวงรอบ...</source>
        <translation>Open a traverse data file...</translation>
    </message>
    <message>
        <source>Save traverse file</source>
        <translation>Save traverse file</translation>
    </message>
    <message>
        <source>จัดเก็บข้อมูลวงรอบ...</source>
        <translation>Save the traverse data...</translation>
    </message>
    <message>
        <source>Input project information and traverse settings...</source>
        <translation>Input project information and traverse settings...</translation>
    </message>
    <message>
        <source>แก้ไขข้อมูลวงรอบ ชื่อโครงการ วันที่สำรวจ หมุดออกงานและหมุดบรรจบ</source>
        <translation>Edit the traverse information: project name, survey date, starting and closing stations</translation>
    </message>
    <message>
        <source>UTM settings...</source>
        <translation>UTM settings...</translation>
    </message>
    <message>
        <source>ตั้งค่า UTM Projection</source>
        <translation>Set up the UTM projection</translation>
    </message>
    <message>
        <source>Calculate traverse...</source>
        <translation>Calculate traverse...</translation>
    </message>
    <message>
        <source>คำนวณและปรับแก้ข้อมูลวงรอบ (ข้อควรจำ ต้องมีสถานีมากกว่า 5 สถานี)</source>
        <translation>Compute and adjust the traverse (remember: it needs more than 5 stations)</translation>
    </message>
    <message>
        <source>View result of traverse computation...</source>
        <translation>View result of traverse computation...</translation>
    </message>
    <message>
        <source>ตรวจสอบรายการการคำนวณวงรอบที่ผ่านมา</source>
        <translation>Look at the log of the last traverse computation</translation>
    </message>
    <message>
        <source>Check result and error...</source>
        <translation>Check result and error...</translation>
    </message>
    <message>
        <source>ตรวจสอบผลลัพธ์รายการคำนวณว่าอยู่ในเกณฑ์หรือไม่</source>
        <translation>Check whether the computation result meets the standard</translation>
    </message>
    <message>
        <source>Traverse plot...</source>
        <translation>Traverse plot...</translation>
    </message>
    <message>
        <source>สร้างแผนที่เพื่อแสดงวงรอบ</source>
        <translation>Draw a map of the traverse</translation>
    </message>
    <message>
        <source>Printer setup...</source>
        <translation>Printer setup...</translation>
    </message>
    <message>
        <source>ตั้งค่าเครื่องพิมพ์</source>
        <translation>Set up the printer</translation>
    </message>
    <message>
        <source>Print preview...</source>
        <translation>Print preview...</translation>
    </message>
    <message>
        <source>ตรวจดูผลลัพธ์ก่อนจัดพิมพ์</source>
        <translation>Look at the result before printing</translation>
    </message>
    <message>
        <source>Save to spread sheet</source>
        <translation>Save to spread sheet</translation>
    </message>
    <message>
        <source>จัดเก็บไฟล์ในรูปแบบ Excel, LibreOffice หรือ  CSV</source>
        <translation>Save the file as Excel, LibreOffice or  CSV</translation>
    </message>
    <message>
        <source>Open computation result in spreadsheet program</source>
        <translation>Open computation result in spreadsheet program</translation>
    </message>
    <message>
        <source>เชื่อมต่อ Microsoft Excel เพื่อจัดส่งผลลัพธ์รายการคำนวณออกไปแสดงผล</source>
        <translation>Send the computation result to a spreadsheet program to show it</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>Copy &amp;values</source>
        <translation>Copy &amp;values</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Select &amp;All</translation>
    </message>
    <message>
        <source>The clipboard was not pasted: </source>
        <translation>The clipboard was not pasted: </translation>
    </message>
    <message>
        <source>The input table is read-only: check &quot;Grid editable&quot; in its context menu to change it.</source>
        <translation>The input table is read-only: check &quot;Grid editable&quot; in its context menu to change it.</translation>
    </message>
    <message>
        <source>Computation table</source>
        <translation>Computation table</translation>
    </message>
    <message>
        <source>The data has been changed. Do you want to save before exiting?</source>
        <translation>The data has been changed. Do you want to save before exiting?</translation>
    </message>
    <message>
        <source>Computation table (input changed)</source>
        <translation>Computation table (input changed)</translation>
    </message>
    <message>
        <source>The input table or a setting changed after this computation: compute again.</source>
        <translation>The input table or a setting changed after this computation: compute again.</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>There is no computation result: compute the traverse first.</source>
        <translation>There is no computation result: compute the traverse first.</translation>
    </message>
    <message>
        <source>Export points as</source>
        <translation>Export points as</translation>
    </message>
    <message>
        <source>File %1 has been saved completely.</source>
        <translation>File %1 has been saved completely.</translation>
    </message>
    <message>
        <source>

Warning: </source>
        <translation>

Warning: </translation>
    </message>
    <message>
        <source>
Warning: </source>
        <translation>
Warning: </translation>
    </message>
    <message>
        <source>Geographic coordinates</source>
        <translation>Geographic coordinates</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>Northing</source>
        <translation>Northing</translation>
    </message>
    <message>
        <source>Easting</source>
        <translation>Easting</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Latitude</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Longitude</translation>
    </message>
    <message>
        <source>Latitude (deg.)</source>
        <translation>Latitude (deg.)</translation>
    </message>
    <message>
        <source>Longitude (deg.)</source>
        <translation>Longitude (deg.)</translation>
    </message>
    <message>
        <source>There is no report to print: compute the traverse first.</source>
        <translation>There is no report to print: compute the traverse first.</translation>
    </message>
    <message>
        <source>Not found printer.</source>
        <translation>Not found printer.</translation>
    </message>
    <message>
        <source>Save Traverse result file as</source>
        <translation>Save Traverse result file as</translation>
    </message>
    <message>
        <source>No program to open %1 was found. Save the result with &quot;Save result to spreadsheet...&quot; instead.</source>
        <translation>No program to open %1 was found. Save the result with &quot;Save result to spreadsheet...&quot; instead.</translation>
    </message>
    <message>
        <source>The traverse was not computed: the log says why.</source>
        <translation>The traverse was not computed: the log says why.</translation>
    </message>
    <message>
        <source>Open traverse computed: no coordinate closure to check</source>
        <translation>Open traverse computed: no coordinate closure to check</translation>
    </message>
    <message>
        <source>Traverse computed: no coordinate closure to check</source>
        <translation>Traverse computed: no coordinate closure to check</translation>
    </message>
    <message>
        <source>; angles passed</source>
        <translation>; angles passed</translation>
    </message>
    <message>
        <source>; angles failed</source>
        <translation>; angles failed</translation>
    </message>
    <message>
        <source>Misclosure %1 m, %2</source>
        <translation>Misclosure %1 m, %2</translation>
    </message>
    <message>
        <source> — failed</source>
        <translation> — failed</translation>
    </message>
    <message>
        <source> — passed</source>
        <translation> — passed</translation>
    </message>
    <message>
        <source>Please confirm to compute traverse?</source>
        <translation>Please confirm to compute traverse?</translation>
    </message>
    <message>
        <source>The traverse cannot be computed: the input table names %1 station(s) from station 1 on, and a traverse needs at least 4, named without a gap from station 1.</source>
        <translation>The traverse cannot be computed: the input table names %1 station(s) from station 1 on, and a traverse needs at least 4, named without a gap from station 1.</translation>
    </message>
    <message>
        <source> (UTM settings...). CSV and LandXML files take plane coordinates</source>
        <translation> (UTM settings...). CSV and LandXML files take plane coordinates</translation>
    </message>
    <message>
        <source> (UTM settings...)</source>
        <translation> (UTM settings...)</translation>
    </message>
    <message>
        <source>New network</source>
        <translation>New network</translation>
    </message>
    <message>
        <source>Open network...</source>
        <translation>Open network...</translation>
    </message>
    <message>
        <source>Save network</source>
        <translation>Save network</translation>
    </message>
    <message>
        <source>Adjust network</source>
        <translation>Adjust network</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Stations</source>
        <translation>Stations</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>Add the open document</source>
        <translation>Add the open document</translation>
    </message>
    <message>
        <source>Add files...</source>
        <translation>Add files...</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Adjust network (F10)</source>
        <translation>Adjust network (F10)</translation>
    </message>
    <message>
        <source>Plot network</source>
        <translation>Plot network</translation>
    </message>
    <message>
        <source>Network settings</source>
        <translation>Network settings</translation>
    </message>
    <message>
        <source>Free network (no point held)</source>
        <translation>Free network (no point held)</translation>
    </message>
    <message>
        <source>Test relative precision at 95 %</source>
        <translation>Test relative precision at 95 %</translation>
    </message>
    <message>
        <source>σ of an angle</source>
        <translation>σ of an angle</translation>
    </message>
    <message>
        <source>σ of a distance</source>
        <translation>σ of a distance</translation>
    </message>
    <message>
        <source>    and</source>
        <translation>    and</translation>
    </message>
    <message>
        <source>Confidence of ellipses</source>
        <translation>Confidence of ellipses</translation>
    </message>
    <message>
        <source>Allowed</source>
        <translation>Allowed</translation>
    </message>
    <message>
        <source>    plus</source>
        <translation>    plus</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>(unsaved)</source>
        <translation>(unsaved)</translation>
    </message>
    <message>
        <source>Network %1%2</source>
        <translation>Network %1%2</translation>
    </message>
    <message>
        <source>The network project has been changed. Do you want to save it first?</source>
        <translation>The network project has been changed. Do you want to save it first?</translation>
    </message>
    <message>
        <source>Open network</source>
        <translation>Open network</translation>
    </message>
    <message>
        <source>%1 of the %2 members of %3 cannot be used (they stay in the project):
%4</source>
        <translation>%1 of the %2 members of %3 cannot be used (they stay in the project):
%4</translation>
    </message>
    <message>
        <source>Network saved as %1</source>
        <translation>Network saved as %1</translation>
    </message>
    <message>
        <source>Save network as</source>
        <translation>Save network as</translation>
    </message>
    <message>
        <source>Added, but not usable until put right:
</source>
        <translation>Added, but not usable until put right:
</translation>
    </message>
    <message>
        <source>The network reads the document from its file: save it now?</source>
        <translation>The network reads the document from its file: save it now?</translation>
    </message>
    <message>
        <source>Add files to the network</source>
        <translation>Add files to the network</translation>
    </message>
    <message>
        <source>The network has no members: add traverse documents, field files or GNU Gama networks on the Network page.</source>
        <translation>The network has no members: add traverse documents, field files or GNU Gama networks on the Network page.</translation>
    </message>
    <message>
        <source>The network cannot be adjusted: </source>
        <translation>The network cannot be adjusted: </translation>
    </message>
    <message>
        <source>Network adjusted: %1 observations, %2 unknowns, s0² = %3%4</source>
        <translation>Network adjusted: %1 observations, %2 unknowns, s0² = %3%4</translation>
    </message>
    <message>
        <source>, a suspected outlier</source>
        <translation>, a suspected outlier</translation>
    </message>
    <message>
        <source>missing</source>
        <translation>missing</translation>
    </message>
    <message>
        <source>unreadable</source>
        <translation>unreadable</translation>
    </message>
    <message>
        <source>GNU Gama network</source>
        <translation>GNU Gama network</translation>
    </message>
    <message>
        <source>Print preview</source>
        <translation>Print preview</translation>
    </message>
    <message>
        <source>Export workbook...</source>
        <translation>Export workbook...</translation>
    </message>
</context>
<context>
    <name>tess::TfrmManual</name>
    <message>
        <source># User manual

This copy of the program was built without its manual.
</source>
        <translation># User manual

This copy of the program was built without its manual.
</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not in the manual.</source>
        <translation>&quot;%1&quot; is not in the manual.</translation>
    </message>
    <message>
        <source>User manual</source>
        <translation>User manual</translation>
    </message>
    <message>
        <source>Find in the manual</source>
        <translation>Find in the manual</translation>
    </message>
    <message>
        <source>&amp;Find next</source>
        <translation>&amp;Find next</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>tess::TfrmProjInfo</name>
    <message>
        <source>Project Information</source>
        <translation>Project Information</translation>
    </message>
    <message>
        <source>Project Name : </source>
        <translation>Project Name : </translation>
    </message>
    <message>
        <source>Company/Organization :</source>
        <translation>Company/Organization :</translation>
    </message>
    <message>
        <source>Location  : </source>
        <translation>Location  : </translation>
    </message>
    <message>
        <source>Traverse description :</source>
        <translation>Traverse description :</translation>
    </message>
    <message>
        <source>Loop No :</source>
        <translation>Loop No :</translation>
    </message>
    <message>
        <source>Surveyed date :</source>
        <translation>Surveyed date :</translation>
    </message>
    <message>
        <source>From Station : </source>
        <translation>From Station : </translation>
    </message>
    <message>
        <source>To Station  :</source>
        <translation>To Station  :</translation>
    </message>
    <message>
        <source>Angle settings for computation result.</source>
        <translation>Angle settings for computation result.</translation>
    </message>
    <message>
        <source>use minus sign - to separate degree and minute. Example 130-12&apos;12.21&quot;</source>
        <translation>use minus sign - to separate degree and minute. Example 130-12&apos;12.21&quot;</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>tess::TfrmSummary</name>
    <message>
        <source>Compuation result</source>
        <translation>Compuation result</translation>
    </message>
    <message>
        <source>Mean Latitude : </source>
        <translation>Mean Latitude : </translation>
    </message>
    <message>
        <source> Mean Elevation : </source>
        <translation> Mean Elevation : </translation>
    </message>
    <message>
        <source>Sum of Observed distance :</source>
        <translation>Sum of Observed distance :</translation>
    </message>
    <message>
        <source> Sum of Grid Distance : </source>
        <translation> Sum of Grid Distance : </translation>
    </message>
    <message>
        <source>Error in Northing :</source>
        <translation>Error in Northing :</translation>
    </message>
    <message>
        <source> Error in Easting :</source>
        <translation> Error in Easting :</translation>
    </message>
    <message>
        <source>Misclosure :</source>
        <translation>Misclosure :</translation>
    </message>
    <message>
        <source> Closing Ratio   :</source>
        <translation> Closing Ratio   :</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>tess::TfrmUTM</name>
    <message>
        <source>UTM settings...</source>
        <translation>UTM settings...</translation>
    </message>
    <message>
        <source>Datum</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Datum Name : </source>
        <translation>Datum Name : </translation>
    </message>
    <message>
        <source>Ellipsoid : </source>
        <translation>Ellipsoid : </translation>
    </message>
    <message>
        <source>Shift to WGS 84 : </source>
        <translation>Shift to WGS 84 : </translation>
    </message>
    <message>
        <source>Ellipsoid</source>
        <translation>Ellipsoid</translation>
    </message>
    <message>
        <source>Semi major axis (a) : </source>
        <translation>Semi major axis (a) : </translation>
    </message>
    <message>
        <source>Flattening (1/f) : </source>
        <translation>Flattening (1/f) : </translation>
    </message>
    <message>
        <source>Compute traverse on UTM (Universal Transverse Mercator) Grid.</source>
        <translation>Compute traverse on UTM (Universal Transverse Mercator) Grid.</translation>
    </message>
    <message>
        <source>ตั้งเป็นวงรอบยูทีเอ็ม</source>
        <translation>Make it a UTM traverse</translation>
    </message>
    <message>
        <source>Scale Factor</source>
        <translation>Scale Factor</translation>
    </message>
    <message>
        <source>Compute from Mean Elevation (MSL.)</source>
        <translation>Compute from Mean Elevation (MSL.)</translation>
    </message>
    <message>
        <source>Use constant number :</source>
        <translation>Use constant number :</translation>
    </message>
    <message>
        <source>UTM Zone</source>
        <translation>UTM Zone</translation>
    </message>
    <message>
        <source>North</source>
        <translation>North</translation>
    </message>
    <message>
        <source>South</source>
        <translation>South</translation>
    </message>
    <message>
        <source>Zone : </source>
        <translation>Zone : </translation>
    </message>
    <message>
        <source>Hemisphere : </source>
        <translation>Hemisphere : </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>EPSG:1304 (the default)</source>
        <translation>EPSG:1304 (the default)</translation>
    </message>
    <message>
        <source>none needed</source>
        <translation>none needed</translation>
    </message>
    <message>
        <source>none: not WGS 84</source>
        <translation>none: not WGS 84</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not a number. Please type a number with &quot;.&quot; as the decimal point.</source>
        <translation>%1: &quot;%2&quot; is not a number. Please type a number with &quot;.&quot; as the decimal point.</translation>
    </message>
    <message>
        <source>Semi major axis (a)</source>
        <translation>Semi major axis (a)</translation>
    </message>
    <message>
        <source>Flattening (1/f)</source>
        <translation>Flattening (1/f)</translation>
    </message>
    <message>
        <source>Mean Elevation</source>
        <translation>Mean Elevation</translation>
    </message>
    <message>
        <source>Mean Elevation: &quot;%1&quot; is outside the elevations a survey uses. Please type a number from %2 m to %3 m.</source>
        <translation>Mean Elevation: &quot;%1&quot; is outside the elevations a survey uses. Please type a number from %2 m to %3 m.</translation>
    </message>
    <message>
        <source>Constant scale factor</source>
        <translation>Constant scale factor</translation>
    </message>
    <message>
        <source>Constant scale factor: &quot;%1&quot; is not a scale factor. Please type a number from %2 to %3, such as 0.9996.</source>
        <translation>Constant scale factor: &quot;%1&quot; is not a scale factor. Please type a number from %2 to %3, such as 0.9996.</translation>
    </message>
    <message>
        <source>The datum shift to WGS 84 for latitudes and longitudes: an EPSG operation from Indian 1975 to WGS 84 (EPSG:1304, the default, or EPSG:1812), three parameters TX,TY,TZ in metres, or seven TX,TY,TZ,RX,RY,RZ,S,pv or ,cf (arc-seconds, ppm; position vector or coordinate frame). Empty: the default.</source>
        <translation>The datum shift to WGS 84 for latitudes and longitudes: an EPSG operation from Indian 1975 to WGS 84 (EPSG:1304, the default, or EPSG:1812), three parameters TX,TY,TZ in metres, or seven TX,TY,TZ,RX,RY,RZ,S,pv or ,cf (arc-seconds, ppm; position vector or coordinate frame). Empty: the default.</translation>
    </message>
    <message>
        <source>From the stations&apos; elevations</source>
        <translation>From the stations&apos; elevations</translation>
    </message>
    <message>
        <source>Each leg is reduced with the mean elevation of its own two stations, from the Elevation and Height Difference column.</source>
        <translation>Each leg is reduced with the mean elevation of its own two stations, from the Elevation and Height Difference column.</translation>
    </message>
</context>
<context>
    <name>tess::plot::TfrmPlotTraverse</name>
    <message>
        <source>Traverse Plotting</source>
        <translation>Traverse Plotting</translation>
    </message>
    <message>
        <source>Save DXF</source>
        <translation>Save DXF</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>Copy to clipboard</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Traverse Plot - </source>
        <translation>Traverse Plot - </translation>
    </message>
    <message>
        <source>File %1 has been saved completely.</source>
        <translation>File %1 has been saved completely.</translation>
    </message>
</context>
<context>
    <name>tess::plot::Zoom_panel</name>
    <message>
        <source>Zoom out</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Previous view</source>
        <translation>Previous view</translation>
    </message>
    <message>
        <source>Zoom to extents</source>
        <translation>Zoom to extents</translation>
    </message>
</context>
</TS>
