<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="th_TH">
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>ตกลง</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ยกเลิก</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>ใช่(&amp;Y)</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>ไม่(&amp;N)</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>ปิด</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>บันทึก</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>นำไปใช้</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>วิธีใช้</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>ทิ้ง</translation>
    </message>
    <message>
        <source>Don&apos;t Save</source>
        <translation>ไม่บันทึก</translation>
    </message>
    <message>
        <source>Yes to &amp;All</source>
        <translation>ใช่ทั้งหมด(&amp;A)</translation>
    </message>
    <message>
        <source>N&amp;o to All</source>
        <translation>ไม่ทั้งหมด(&amp;O)</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>ยุติ</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>ลองใหม่</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>ข้าม</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>ตั้งใหม่</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>คืนค่าเริ่มต้น</translation>
    </message>
</context>
<context>
    <name>tess::AdjustedPoints</name>
    <message>
        <source>The traverse is computed on a plane grid, so its coordinates have no place on the Earth: compute it on the UTM grid, or give the UTM zone its coordinates belong to</source>
        <translation>วงรอบคำนวณบนกริดระนาบ ค่าพิกัดจึงไม่มีตำแหน่งบนโลก: คำนวณบนกริด UTM หรือกำหนดโซน UTM ของค่าพิกัด</translation>
    </message>
</context>
<context>
    <name>tess::Adjustment</name>
    <message>
        <source>Compass rule</source>
        <translation>กฎเข็มทิศ</translation>
    </message>
    <message>
        <source>Transit rule</source>
        <translation>กฎทรานซิต</translation>
    </message>
    <message>
        <source>Crandall method</source>
        <translation>วิธีแครนดอล</translation>
    </message>
    <message>
        <source>Least squares</source>
        <translation>กำลังสองน้อยที่สุด</translation>
    </message>
</context>
<context>
    <name>tess::ClosureTexts</name>
    <message>
        <source>passed</source>
        <translation>ผ่าน</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>ไม่ผ่าน</translation>
    </message>
    <message>
        <source> rai-ngan-sq.wa</source>
        <translation> ไร่-งาน-ตร.วา</translation>
    </message>
    <message>
        <source> (grid area)</source>
        <translation> (พื้นที่บนกริด)</translation>
    </message>
    <message>
        <source>: angles </source>
        <translation>: มุม </translation>
    </message>
    <message>
        <source>&quot; x √N, closing ratio </source>
        <translation>&quot; x √N, อัตราส่วนบรรจบ </translation>
    </message>
    <message>
        <source>Suspected angle blunder at station </source>
        <translation>สงสัยว่ามุมผิดพลาดที่สถานี </translation>
    </message>
    <message>
        <source>: about </source>
        <translation>: ประมาณ </translation>
    </message>
    <message>
        <source>Suspected distance blunder on leg </source>
        <translation>สงสัยว่าระยะผิดพลาดที่แนว </translation>
    </message>
    <message>
        <source>Area : </source>
        <translation>พื้นที่ : </translation>
    </message>
    <message>
        <source>Closure standard : </source>
        <translation>เกณฑ์บรรจบ : </translation>
    </message>
    <message>
        <source>Angle section  </source>
        <translation>มุมช่วงที่  </translation>
    </message>
    <message>
        <source>error </source>
        <translation>คลาดเคลื่อน </translation>
    </message>
    <message>
        <source> sec., allowance </source>
        <translation> ฟิลิปดา, ค่ายอมให้ </translation>
    </message>
    <message>
        <source> sec. : </source>
        <translation> ฟิลิปดา : </translation>
    </message>
    <message>
        <source>Angle closure : </source>
        <translation>การบรรจบของมุม : </translation>
    </message>
    <message>
        <source>not checked (fewer than two control azimuths)</source>
        <translation>ไม่ได้ตรวจ (อะซิมุทควบคุมน้อยกว่าสองค่า)</translation>
    </message>
    <message>
        <source>required </source>
        <translation>ต้องได้ </translation>
    </message>
    <message>
        <source>exact</source>
        <translation>บรรจบพอดี</translation>
    </message>
    <message>
        <source>Closing ratio : </source>
        <translation>อัตราส่วนบรรจบ : </translation>
    </message>
    <message>
        <source>not checked (no closing coordinates)</source>
        <translation>ไม่ได้ตรวจ (ไม่มีค่าพิกัดหมุดบรรจบ)</translation>
    </message>
    <message>
        <source>Hint : </source>
        <translation>ข้อแนะนำ : </translation>
    </message>
    <message>
        <source>Variance factor </source>
        <translation>ตัวประกอบความแปรปรวน </translation>
    </message>
    <message>
        <source>the observations agree with the standard deviations assumed; the global test passes.</source>
        <translation>ค่าสังเกตสอดคล้องกับส่วนเบี่ยงเบนมาตรฐานที่กำหนด การทดสอบรวมผ่าน</translation>
    </message>
    <message>
        <source>the observations agree better than the standard deviations assume; the global test fails on the low side. Smaller a-priori standard deviations (Adjustment method) would fit the instrument and the work.</source>
        <translation>ค่าสังเกตสอดคล้องกันดีกว่าส่วนเบี่ยงเบนมาตรฐานที่กำหนด การทดสอบรวมไม่ผ่านทางด้านต่ำ ส่วนเบี่ยงเบนมาตรฐานล่วงหน้าที่เล็กลง (วิธีปรับแก้) จะเหมาะกับกล้องและงานนี้</translation>
    </message>
    <message>
        <source>the observations agree worse than the standard deviations assume, or one of them holds a blunder; the global test fails on the high side. Look at the largest standardised residual in the computation log, check that observation, or give larger a-priori standard deviations.</source>
        <translation>ค่าสังเกตสอดคล้องกันแย่กว่าส่วนเบี่ยงเบนมาตรฐานที่กำหนด หรือมีค่าสังเกตที่ผิดพลาด การทดสอบรวมไม่ผ่านทางด้านสูง ดูค่าคงเหลือมาตรฐานที่ใหญ่ที่สุดในรายการคำนวณ ตรวจค่าสังเกตนั้น หรือกำหนดส่วนเบี่ยงเบนมาตรฐานล่วงหน้าให้ใหญ่ขึ้น</translation>
    </message>
    <message>
        <source>Adjustment : </source>
        <translation>การปรับแก้ : </translation>
    </message>
    <message>
        <source>Variance factor : </source>
        <translation>ตัวประกอบความแปรปรวน : </translation>
    </message>
    <message>
        <source> degrees of freedom)</source>
        <translation> องศาอิสระ)</translation>
    </message>
    <message>
        <source>Global test (95 %) : </source>
        <translation>การทดสอบรวม (95 %) : </translation>
    </message>
    <message>
        <source>cannot be made without redundancy</source>
        <translation>ทำไม่ได้เมื่อไม่มีค่าสังเกตเกิน</translation>
    </message>
    <message>
        <source> mm x √L (L in km)</source>
        <translation> มม. x √L (L เป็น กม.)</translation>
    </message>
    <message>
        <source>Height variance factor </source>
        <translation>ตัวประกอบความแปรปรวนของค่าต่างระดับ </translation>
    </message>
    <message>
        <source>the height differences agree with the standard deviation assumed; the global test passes.</source>
        <translation>ค่าต่างระดับสอดคล้องกับส่วนเบี่ยงเบนมาตรฐานที่กำหนด การทดสอบรวมผ่าน</translation>
    </message>
    <message>
        <source>the height differences agree better than their standard deviation assumes; the global test fails on the low side. A smaller a-priori standard deviation of a height difference (Adjustment method) would fit the work.</source>
        <translation>ค่าต่างระดับสอดคล้องกันดีกว่าส่วนเบี่ยงเบนมาตรฐานที่กำหนด การทดสอบรวมไม่ผ่านทางด้านต่ำ ควรกำหนดส่วนเบี่ยงเบนมาตรฐานล่วงหน้าของค่าต่างระดับให้เล็กลง (วิธีการปรับแก้) ให้เหมาะกับงาน</translation>
    </message>
    <message>
        <source>the height differences agree worse than their standard deviation assumes, or one of them holds a blunder; the global test fails on the high side. Look at the largest height residual, check that leg&apos;s height difference, or give a larger a-priori standard deviation.</source>
        <translation>ค่าต่างระดับสอดคล้องกันน้อยกว่าส่วนเบี่ยงเบนมาตรฐานที่กำหนด หรือมีค่าหนึ่งผิดพลาด การทดสอบรวมไม่ผ่านทางด้านสูง ให้ดูค่าคลาดเคลื่อนตกค้างของระดับที่มากที่สุด ตรวจค่าต่างระดับของช่วงนั้น หรือกำหนดส่วนเบี่ยงเบนมาตรฐานล่วงหน้าให้ใหญ่ขึ้น</translation>
    </message>
    <message>
        <source>Vertical standard : </source>
        <translation>เกณฑ์การบรรจบทางดิ่ง : </translation>
    </message>
    <message>
        <source>Vertical section  </source>
        <translation>ช่วงระดับ  </translation>
    </message>
    <message>
        <source>, misclosure </source>
        <translation>, ความคลาดเคลื่อนบรรจบ </translation>
    </message>
    <message>
        <source> m, allowance </source>
        <translation> ม., เกณฑ์ยอมให้ </translation>
    </message>
    <message>
        <source>Vertical closure : </source>
        <translation>การบรรจบทางดิ่ง : </translation>
    </message>
    <message>
        <source>not checked (one fixed elevation)</source>
        <translation>ไม่ได้ตรวจ (มีค่าระดับที่ทราบค่าเพียงหมุดเดียว)</translation>
    </message>
    <message>
        <source>not checked (no fixed elevation: no elevations)</source>
        <translation>ไม่ได้ตรวจ (ไม่มีค่าระดับที่ทราบค่า: ไม่คำนวณค่าระดับ)</translation>
    </message>
    <message>
        <source>Height variance factor : </source>
        <translation>ตัวประกอบความแปรปรวนของค่าต่างระดับ : </translation>
    </message>
    <message>
        <source>Height global test (95 %) : </source>
        <translation>การทดสอบรวมของค่าต่างระดับ (95 %) : </translation>
    </message>
</context>
<context>
    <name>tess::ComputationLog</name>
    <message>
        <source>  Success...</source>
        <translation>  สำเร็จ...</translation>
    </message>
    <message>
        <source>    Leg </source>
        <translation>    แนว </translation>
    </message>
    <message>
        <source>: the reduced distance </source>
        <translation>: ระยะที่ทอนแล้ว </translation>
    </message>
    <message>
        <source> m is not a length; check the datum and the scale factor.</source>
        <translation> ม. ไม่ใช่ความยาว ตรวจพื้นหลักฐานและตัวคูณมาตราส่วน</translation>
    </message>
    <message>
        <source>    Station </source>
        <translation>    สถานี </translation>
    </message>
    <message>
        <source>: the coordinates overflow; check the distances.</source>
        <translation>: ค่าพิกัดล้น ตรวจระยะทาง</translation>
    </message>
    <message>
        <source> is not a finite number; check the distances and the coordinates.</source>
        <translation> ไม่ใช่ตัวเลขจำกัด ตรวจระยะทางและค่าพิกัด</translation>
    </message>
    <message>
        <source>A figure of station </source>
        <translation>ตัวเลขของสถานี </translation>
    </message>
    <message>
        <source>A figure of the leg </source>
        <translation>ตัวเลขของแนว </translation>
    </message>
    <message>
        <source>The sum of the distances</source>
        <translation>ผลรวมระยะทาง</translation>
    </message>
    <message>
        <source>The sum of the grid distances</source>
        <translation>ผลรวมระยะบนกริด</translation>
    </message>
    <message>
        <source>The error in Northing</source>
        <translation>ค่าคลาดเคลื่อนทางเหนือ</translation>
    </message>
    <message>
        <source>The error in Easting</source>
        <translation>ค่าคลาดเคลื่อนทางตะวันออก</translation>
    </message>
    <message>
        <source>The misclosure</source>
        <translation>ค่าคลาดเคลื่อนบรรจบ</translation>
    </message>
    <message>
        <source>The closing ratio</source>
        <translation>อัตราส่วนบรรจบ</translation>
    </message>
    <message>
        <source>The mean latitude</source>
        <translation>ละติจูดเฉลี่ย</translation>
    </message>
    <message>
        <source>The angular error</source>
        <translation>ค่าคลาดเคลื่อนเชิงมุม</translation>
    </message>
    <message>
        <source>FileName : </source>
        <translation>ชื่อไฟล์ : </translation>
    </message>
    <message>
        <source>Traverse is computed on UTM...</source>
        <translation>คำนวณวงรอบบนกริด UTM...</translation>
    </message>
    <message>
        <source>Preparing data to compute traverse...</source>
        <translation>กำลังเตรียมข้อมูลเพื่อคำนวณวงรอบ...</translation>
    </message>
    <message>
        <source>  Total station = </source>
        <translation>  จำนวนสถานีทั้งหมด = </translation>
    </message>
    <message>
        <source> stations.</source>
        <translation> สถานี</translation>
    </message>
    <message>
        <source>    Warning: </source>
        <translation>    คำเตือน: </translation>
    </message>
    <message>
        <source>Assigning horizontrol coordinates...</source>
        <translation>กำลังกำหนดค่าพิกัดควบคุมทางราบ...</translation>
    </message>
    <message>
        <source>    Horizontal control : </source>
        <translation>    การควบคุมทางราบ : </translation>
    </message>
    <message>
        <source>    First station = </source>
        <translation>    สถานีแรก = </translation>
    </message>
    <message>
        <source>    Closed station = </source>
        <translation>    สถานีบรรจบ = </translation>
    </message>
    <message>
        <source>    No fixed coordinates at the first station </source>
        <translation>    ไม่มีค่าพิกัดคงที่ที่สถานีแรก </translation>
    </message>
    <message>
        <source>: the traverse cannot be computed.</source>
        <translation>: คำนวณวงรอบไม่ได้</translation>
    </message>
    <message>
        <source>Computing error angle...</source>
        <translation>กำลังคำนวณค่าคลาดเคลื่อนของมุม...</translation>
    </message>
    <message>
        <source>    Control azimuth : </source>
        <translation>    อะซิมุทควบคุม : </translation>
    </message>
    <message>
        <source>    Number of control azimuth : </source>
        <translation>    จำนวนอะซิมุทควบคุม : </translation>
    </message>
    <message>
        <source>    No control azimuth: the traverse cannot be computed.</source>
        <translation>    ไม่มีอะซิมุทควบคุม: คำนวณวงรอบไม่ได้</translation>
    </message>
    <message>
        <source>    Only one control azimuth: the angular closure cannot be checked.</source>
        <translation>    มีอะซิมุทควบคุมค่าเดียว: ตรวจการบรรจบของมุมไม่ได้</translation>
    </message>
    <message>
        <source>    Correction angle : </source>
        <translation>    ค่าแก้มุม : </translation>
    </message>
    <message>
        <source> (below)</source>
        <translation> (ด้านล่าง)</translation>
    </message>
    <message>
        <source> sec.</source>
        <translation> ฟิลิปดา</translation>
    </message>
    <message>
        <source>Correcting horizontal angle...</source>
        <translation>กำลังแก้มุมราบ...</translation>
    </message>
    <message>
        <source>Adjusting azimuth...</source>
        <translation>กำลังปรับแก้อะซิมุท...</translation>
    </message>
    <message>
        <source>Computing azimuth for sideshot...</source>
        <translation>กำลังคำนวณอะซิมุทของจุดยิงข้าง...</translation>
    </message>
    <message>
        <source>Computing latitude and departure...</source>
        <translation>กำลังคำนวณละติจูดและดีพาร์เจอร์...</translation>
    </message>
    <message>
        <source>    Sum of observed horizontal distance = </source>
        <translation>    ผลรวมระยะราบที่วัด = </translation>
    </message>
    <message>
        <source> m.</source>
        <translation> ม.</translation>
    </message>
    <message>
        <source>    Sum of grid distance = </source>
        <translation>    ผลรวมระยะบนกริด = </translation>
    </message>
    <message>
        <source>Computing error Northing,error Easting, missclosure, closing ratio...</source>
        <translation>กำลังคำนวณค่าคลาดเคลื่อนทางเหนือ ทางตะวันออก ค่าคลาดเคลื่อนบรรจบ และอัตราส่วนบรรจบ...</translation>
    </message>
    <message>
        <source>    No fixed coordinates at the closing station: coordinates are carried without a closure.</source>
        <translation>    ไม่มีค่าพิกัดคงที่ที่สถานีบรรจบ: ถ่ายทอดค่าพิกัดโดยไม่มีการบรรจบ</translation>
    </message>
    <message>
        <source>    Error in Northing = </source>
        <translation>    ค่าคลาดเคลื่อนทางเหนือ = </translation>
    </message>
    <message>
        <source>    Error in Easting = </source>
        <translation>    ค่าคลาดเคลื่อนทางตะวันออก = </translation>
    </message>
    <message>
        <source>    Miss closure = </source>
        <translation>    ค่าคลาดเคลื่อนบรรจบ = </translation>
    </message>
    <message>
        <source>    Closing ratio : exact closure.</source>
        <translation>    อัตราส่วนบรรจบ : บรรจบพอดี</translation>
    </message>
    <message>
        <source>    Closing ratio </source>
        <translation>    อัตราส่วนบรรจบ </translation>
    </message>
    <message>
        <source>Correcting latitude,departure...</source>
        <translation>กำลังแก้ละติจูดและดีพาร์เจอร์...</translation>
    </message>
    <message>
        <source>    Adjustment method : </source>
        <translation>    วิธีปรับแก้ : </translation>
    </message>
    <message>
        <source>Adjusting coordinates...</source>
        <translation>กำลังปรับแก้ค่าพิกัด...</translation>
    </message>
    <message>
        <source>Least-squares adjustment...</source>
        <translation>การปรับแก้แบบกำลังสองน้อยที่สุด...</translation>
    </message>
    <message>
        <source>    A-priori standard deviations : angle </source>
        <translation>    ส่วนเบี่ยงเบนมาตรฐานล่วงหน้า : มุม </translation>
    </message>
    <message>
        <source> sec., distance </source>
        <translation> ฟิลิปดา, ระยะ </translation>
    </message>
    <message>
        <source> mm + </source>
        <translation> มม. + </translation>
    </message>
    <message>
        <source> ppm</source>
        <translation> ppm</translation>
    </message>
    <message>
        <source>    Observations = </source>
        <translation>    จำนวนค่าสังเกต = </translation>
    </message>
    <message>
        <source>, unknowns = </source>
        <translation>, ตัวไม่ทราบค่า = </translation>
    </message>
    <message>
        <source>, degrees of freedom = </source>
        <translation>, องศาอิสระ = </translation>
    </message>
    <message>
        <source>    Iterations = </source>
        <translation>    จำนวนรอบการคำนวณ = </translation>
    </message>
    <message>
        <source>    Variance factor = </source>
        <translation>    ตัวประกอบความแปรปรวน = </translation>
    </message>
    <message>
        <source>    Global test (chi-square, 95 %) : </source>
        <translation>    การทดสอบรวม (ไคกำลังสอง, 95 %) : </translation>
    </message>
    <message>
        <source>passed</source>
        <translation>ผ่าน</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>ไม่ผ่าน</translation>
    </message>
    <message>
        <source>, vTPv = </source>
        <translation>, vTPv = </translation>
    </message>
    <message>
        <source>, accepted from </source>
        <translation>, ยอมรับได้ตั้งแต่ </translation>
    </message>
    <message>
        <source> to </source>
        <translation> ถึง </translation>
    </message>
    <message>
        <source>    No redundancy: the global test cannot be made; the standard deviations are a priori.</source>
        <translation>    ไม่มีค่าสังเกตเกิน: ทดสอบรวมไม่ได้ ส่วนเบี่ยงเบนมาตรฐานเป็นค่าล่วงหน้า</translation>
    </message>
    <message>
        <source> : sN = </source>
        <translation> : sN = </translation>
    </message>
    <message>
        <source> m, sE = </source>
        <translation> ม., sE = </translation>
    </message>
    <message>
        <source> m, error ellipse a = </source>
        <translation> ม., วงรีความคลาดเคลื่อน a = </translation>
    </message>
    <message>
        <source> m, b = </source>
        <translation> ม., b = </translation>
    </message>
    <message>
        <source> m, azimuth of a = </source>
        <translation> ม., อะซิมุทของ a = </translation>
    </message>
    <message>
        <source> deg.</source>
        <translation> องศา</translation>
    </message>
    <message>
        <source>    Residual of the angle at </source>
        <translation>    ค่าคงเหลือของมุมที่ </translation>
    </message>
    <message>
        <source> sec. (standardised </source>
        <translation> ฟิลิปดา (ค่ามาตรฐาน </translation>
    </message>
    <message>
        <source>    Residual of the distance </source>
        <translation>    ค่าคงเหลือของระยะ </translation>
    </message>
    <message>
        <source> m (standardised </source>
        <translation> ม. (ค่ามาตรฐาน </translation>
    </message>
    <message>
        <source>    Largest standardised residual = </source>
        <translation>    ค่าคงเหลือมาตรฐานที่ใหญ่ที่สุด = </translation>
    </message>
    <message>
        <source> (angle at </source>
        <translation> (มุมที่ </translation>
    </message>
    <message>
        <source> (distance </source>
        <translation> (ระยะ </translation>
    </message>
    <message>
        <source>Building output...</source>
        <translation>กำลังสร้างผลลัพธ์...</translation>
    </message>
    <message>
        <source>Checking area and closure standard...</source>
        <translation>กำลังตรวจพื้นที่และเกณฑ์บรรจบ...</translation>
    </message>
    <message>
        <source>the height difference&apos;s standard deviation </source>
        <translation>ส่วนเบี่ยงเบนมาตรฐานของผลต่างความสูง </translation>
    </message>
    <message>
        <source> mm is outside </source>
        <translation> มม. อยู่นอกช่วง </translation>
    </message>
    <message>
        <source> mm to </source>
        <translation> มม. ถึง </translation>
    </message>
    <message>
        <source> mm</source>
        <translation> มม.</translation>
    </message>
    <message>
        <source> ppm is outside 0 to </source>
        <translation> ppm อยู่นอกช่วง 0 ถึง </translation>
    </message>
    <message>
        <source>the vertical closure standard&apos;s K </source>
        <translation>ค่า K ของเกณฑ์บรรจบทางดิ่ง </translation>
    </message>
    <message>
        <source>Computing elevations...</source>
        <translation>กำลังคำนวณความสูง...</translation>
    </message>
    <message>
        <source>The heights cannot be computed: </source>
        <translation>คำนวณความสูงไม่ได้: </translation>
    </message>
    <message>
        <source>Station </source>
        <translation>สถานี </translation>
    </message>
    <message>
        <source>: the elevation is not a finite number.</source>
        <translation>: ความสูงไม่ใช่ตัวเลขจำกัด</translation>
    </message>
    <message>
        <source>Leg </source>
        <translation>แนว </translation>
    </message>
    <message>
        <source>: the height difference is not a finite number.</source>
        <translation>: ผลต่างความสูงไม่ใช่ตัวเลขจำกัด</translation>
    </message>
    <message>
        <source>    No fixed elevation: the stations get no elevations.</source>
        <translation>    ไม่มีความสูงคงที่: สถานีจะไม่มีค่าความสูง</translation>
    </message>
    <message>
        <source>: no height difference, but the leg lies between the fixed elevations of </source>
        <translation>: ไม่มีผลต่างความสูง แต่แนวนี้อยู่ระหว่างความสูงคงที่ของ </translation>
    </message>
    <message>
        <source> and </source>
        <translation> และ </translation>
    </message>
    <message>
        <source>    One fixed elevation (</source>
        <translation>    มีความสูงคงที่ค่าเดียว (</translation>
    </message>
    <message>
        <source>): the elevations are carried without a check.</source>
        <translation>): ถ่ายทอดความสูงโดยไม่มีการตรวจ</translation>
    </message>
    <message>
        <source>    Vertical section </source>
        <translation>    ช่วงทางดิ่ง </translation>
    </message>
    <message>
        <source> : misclosure = </source>
        <translation> : ค่าคลาดเคลื่อนบรรจบ = </translation>
    </message>
    <message>
        <source> m, allowance = </source>
        <translation> ม., ค่ายอมให้ = </translation>
    </message>
    <message>
        <source>passed.</source>
        <translation>ผ่าน</translation>
    </message>
    <message>
        <source>failed.</source>
        <translation>ไม่ผ่าน</translation>
    </message>
    <message>
        <source>Vertical section </source>
        <translation>ช่วงทางดิ่ง </translation>
    </message>
    <message>
        <source>: the legs have no length to spread the misclosure of </source>
        <translation>: แนวไม่มีความยาวที่จะกระจายค่าคลาดเคลื่อนบรรจบ </translation>
    </message>
    <message>
        <source> m over.</source>
        <translation> ม.</translation>
    </message>
    <message>
        <source>    Adjustment of the heights : </source>
        <translation>    การปรับแก้ความสูง : </translation>
    </message>
    <message>
        <source>    A-priori standard deviation of a height difference : </source>
        <translation>    ส่วนเบี่ยงเบนมาตรฐานล่วงหน้าของผลต่างความสูง : </translation>
    </message>
    <message>
        <source>The least-squares adjustment of the heights cannot be made: an elevation is not tied to a fixed one.</source>
        <translation>ปรับแก้ความสูงแบบกำลังสองน้อยที่สุดไม่ได้: มีความสูงที่ไม่โยงกับความสูงคงที่</translation>
    </message>
    <message>
        <source>    Height variance factor = </source>
        <translation>    ตัวประกอบความแปรปรวนของความสูง = </translation>
    </message>
    <message>
        <source>    Global test of the heights (chi-square, 95 %) : </source>
        <translation>    การทดสอบรวมของความสูง (ไคกำลังสอง, 95 %) : </translation>
    </message>
    <message>
        <source>    No redundancy in the heights: the global test cannot be made; the standard deviations are a priori.</source>
        <translation>    ไม่มีค่าสังเกตเกินในความสูง: ทดสอบรวมไม่ได้ ส่วนเบี่ยงเบนมาตรฐานเป็นค่าล่วงหน้า</translation>
    </message>
    <message>
        <source>: the elevation overflows; check the height differences.</source>
        <translation>: ความสูงล้น ตรวจผลต่างความสูง</translation>
    </message>
    <message>
        <source>: the corrected height difference overflows; check the height differences.</source>
        <translation>: ผลต่างความสูงที่แก้แล้วล้น ตรวจผลต่างความสูง</translation>
    </message>
</context>
<context>
    <name>tess::ComputationSheet</name>
    <message>
        <source>TRAVERSE COMPUTATION ON UTM</source>
        <translation>การคำนวณวงรอบบนกริด UTM</translation>
    </message>
    <message>
        <source>TRAVERSE COMPUTATION</source>
        <translation>การคำนวณวงรอบ</translation>
    </message>
    <message>
        <source>Project : </source>
        <translation>โครงการ : </translation>
    </message>
    <message>
        <source>Location : </source>
        <translation>สถานที่ : </translation>
    </message>
    <message>
        <source>Loop No. : </source>
        <translation>วงรอบที่ : </translation>
    </message>
    <message>
        <source>Observed Date : </source>
        <translation>วันที่สำรวจ : </translation>
    </message>
    <message>
        <source>From Station : </source>
        <translation>จากสถานี : </translation>
    </message>
    <message>
        <source>To Station : </source>
        <translation>ถึงสถานี : </translation>
    </message>
    <message>
        <source> section </source>
        <translation> ช่วงที่ </translation>
    </message>
    <message>
        <source>Error angle</source>
        <translation>ค่าคลาดเคลื่อนมุม</translation>
    </message>
    <message>
        <source> second</source>
        <translation> ฟิลิปดา</translation>
    </message>
    <message>
        <source>Correction angle</source>
        <translation>ค่าแก้มุม</translation>
    </message>
    <message>
        <source>Mean Latitude = </source>
        <translation>ละติจูดเฉลี่ย = </translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>ไม่มี</translation>
    </message>
    <message>
        <source>Mean Elevation = </source>
        <translation>ความสูงเฉลี่ย = </translation>
    </message>
    <message>
        <source>Combined Scale Factor = </source>
        <translation>ตัวคูณมาตราส่วนรวม = </translation>
    </message>
    <message>
        <source>Sum Observed Distance = </source>
        <translation>ผลรวมระยะที่วัด = </translation>
    </message>
    <message>
        <source>Sum Grid Distance = </source>
        <translation>ผลรวมระยะบนกริด = </translation>
    </message>
    <message>
        <source>Error in Northing = </source>
        <translation>ค่าคลาดเคลื่อนทางเหนือ = </translation>
    </message>
    <message>
        <source>Error in Easting = </source>
        <translation>ค่าคลาดเคลื่อนทางตะวันออก = </translation>
    </message>
    <message>
        <source>Linear Closure = </source>
        <translation>ค่าคลาดเคลื่อนบรรจบ = </translation>
    </message>
    <message>
        <source>Closing Ratio = </source>
        <translation>อัตราส่วนบรรจบ = </translation>
    </message>
    <message>
        <source>&amp;RPage &amp;P of &amp;N</source>
        <translation>&amp;Rหน้า &amp;P จาก &amp;N</translation>
    </message>
</context>
<context>
    <name>tess::NetworkReport</name>
    <message>
        <source>MEMBERS</source>
        <translation>ไฟล์ในโครงข่าย</translation>
    </message>
    <message>
        <source>%1, %2 points, %3 observations</source>
        <translation>%1, %2 หมุด, ค่าสังเกต %3 ค่า</translation>
    </message>
    <message>
        <source>direction</source>
        <translation>ทิศทาง</translation>
    </message>
    <message>
        <source>angle</source>
        <translation>มุม</translation>
    </message>
    <message>
        <source>distance</source>
        <translation>ระยะทาง</translation>
    </message>
    <message>
        <source>azimuth</source>
        <translation>อะซิมุท</translation>
    </message>
    <message>
        <source>height-difference</source>
        <translation>ค่าต่างระดับ</translation>
    </message>
    <message>
        <source>STATISTICS</source>
        <translation>สถิติ</translation>
    </message>
    <message>
        <source>Observations = %1</source>
        <translation>ค่าสังเกต = %1</translation>
    </message>
    <message>
        <source>Unknowns = %1</source>
        <translation>ตัวไม่ทราบค่า = %1</translation>
    </message>
    <message>
        <source>Degrees of freedom = %1</source>
        <translation>องศาอิสระ = %1</translation>
    </message>
    <message>
        <source>Iterations = %1</source>
        <translation>จำนวนรอบการคำนวณ = %1</translation>
    </message>
    <message>
        <source>Variance factor s0² = </source>
        <translation>ตัวประกอบความแปรปรวน s0² = </translation>
    </message>
    <message>
        <source>Global test (χ², 95 %) : </source>
        <translation>การทดสอบรวม (χ², 95 %) : </translation>
    </message>
    <message>
        <source>passed</source>
        <translation>ผ่าน</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>ไม่ผ่าน</translation>
    </message>
    <message>
        <source>Accepted from </source>
        <translation>ยอมรับได้ตั้งแต่ </translation>
    </message>
    <message>
        <source> to </source>
        <translation> ถึง </translation>
    </message>
    <message>
        <source>No redundancy: the global test cannot be made; the standard deviations are a priori.</source>
        <translation>ไม่มีค่าสังเกตเกิน: ทำการทดสอบรวมไม่ได้ ส่วนเบี่ยงเบนมาตรฐานเป็นค่าที่กำหนดล่วงหน้า</translation>
    </message>
    <message>
        <source>Datum : </source>
        <translation>พื้นหลักฐาน : </translation>
    </message>
    <message>
        <source>free (inner constraints)</source>
        <translation>อิสระ (เงื่อนไขภายใน)</translation>
    </message>
    <message>
        <source>fixed points held</source>
        <translation>ตรึงหมุดทราบค่า</translation>
    </message>
    <message>
        <source>Confidence ellipses : </source>
        <translation>วงรีความเชื่อมั่น : </translation>
    </message>
    <message>
        <source>Suspected outlier : </source>
        <translation>ค่าสังเกตที่สงสัยว่าผิดพลาด : </translation>
    </message>
    <message>
        <source>Suspected outlier : none (no |w| above </source>
        <translation>ค่าสังเกตที่สงสัยว่าผิดพลาด : ไม่มี (ไม่มี |w| เกิน </translation>
    </message>
    <message>
        <source>Relative precision (95 %) : </source>
        <translation>ความละเอียดสัมพัทธ์ (95 %) : </translation>
    </message>
    <message>
        <source>Every pair passed</source>
        <translation>ผ่านทุกคู่</translation>
    </message>
    <message>
        <source>%1 pairs failed</source>
        <translation>%1 คู่ไม่ผ่าน</translation>
    </message>
    <message>
        <source>POINTS (metres)</source>
        <translation>หมุด (เมตร)</translation>
    </message>
    <message>
        <source>fixed</source>
        <translation>ทราบค่า</translation>
    </message>
    <message>
        <source>free</source>
        <translation>ปรับแก้</translation>
    </message>
    <message>
        <source>OBSERVATIONS (residuals of angles in seconds)</source>
        <translation>ค่าสังเกต (ค่าคงเหลือของมุมเป็นฟิลิปดา)</translation>
    </message>
    <message>
        <source>held</source>
        <translation>ตรึงค่า</translation>
    </message>
    <message>
        <source>outlier?</source>
        <translation>ผิดพลาด?</translation>
    </message>
    <message>
        <source>not checked</source>
        <translation>ไม่ได้ตรวจ</translation>
    </message>
    <message>
        <source>RELATIVE ELLIPSES OF THE OBSERVED PAIRS (standard, metres)</source>
        <translation>วงรีสัมพัทธ์ของคู่หมุดที่วัด (มาตรฐาน, เมตร)</translation>
    </message>
    <message>
        <source>NETWORK ADJUSTMENT</source>
        <translation>การปรับแก้โครงข่าย</translation>
    </message>
</context>
<context>
    <name>tess::PageSettings</name>
    <message>
        <source>The page settings in %1: %2 is %3; its default is used.</source>
        <translation>การตั้งหน้ากระดาษใน %1: %2 มีค่า %3 ใช้ค่าเริ่มต้นแทน</translation>
    </message>
    <message>
        <source>The page settings in %1 cannot be used: %2 The default margins are used.</source>
        <translation>ใช้การตั้งหน้ากระดาษใน %1 ไม่ได้: %2 ใช้ระยะขอบเริ่มต้นแทน</translation>
    </message>
    <message>
        <source>The %1 margin must be a number of 0 or more.</source>
        <translation>ระยะขอบ%1 ต้องเป็นตัวเลขตั้งแต่ 0 ขึ้นไป</translation>
    </message>
    <message>
        <source>The left and right margins leave less than %1 of the page&apos;s width of %2.</source>
        <translation>ระยะขอบซ้ายและขวาเหลือที่น้อยกว่า %1 ของความกว้างหน้า %2</translation>
    </message>
    <message>
        <source>The top and bottom margins leave less than %1 of the page&apos;s height of %2.</source>
        <translation>ระยะขอบบนและล่างเหลือที่น้อยกว่า %1 ของความสูงหน้า %2</translation>
    </message>
    <message>
        <source>The %1 margin lies beyond the page&apos;s height of %2.</source>
        <translation>ระยะขอบ%1 เกินความสูงหน้า %2</translation>
    </message>
</context>
<context>
    <name>tess::ResultColumns</name>
    <message>
        <source>No.</source>
        <translation>ลำดับ</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>สถานี</translation>
    </message>
    <message>
        <source>Observed
Angle</source>
        <translation>มุม
ที่วัด</translation>
    </message>
    <message>
        <source>Corr.
(sec.)</source>
        <translation>แก้
(ฟิลิปดา)</translation>
    </message>
    <message>
        <source>Corr.
(sec)</source>
        <translation>แก้
(ฟิลิปดา)</translation>
    </message>
    <message>
        <source>Adjusted
Angle</source>
        <translation>มุม
ที่ปรับแก้</translation>
    </message>
    <message>
        <source>Adjusted
Azimuth</source>
        <translation>อะซิมุท
ที่ปรับแก้</translation>
    </message>
    <message>
        <source>Observed
Distance</source>
        <translation>ระยะ
ที่วัด</translation>
    </message>
    <message>
        <source>Grid
Distance</source>
        <translation>ระยะ
บนกริด</translation>
    </message>
    <message>
        <source>Lat.</source>
        <translation>ละติจูด</translation>
    </message>
    <message>
        <source>Dep.</source>
        <translation>ดีพาร์เจอร์</translation>
    </message>
    <message>
        <source>Correction</source>
        <translation>ค่าแก้</translation>
    </message>
    <message>
        <source>Northing</source>
        <translation>ค่าพิกัดเหนือ</translation>
    </message>
    <message>
        <source>Easting</source>
        <translation>ค่าพิกัดตะวันออก</translation>
    </message>
    <message>
        <source>Adjusted Coordinates</source>
        <translation>ค่าพิกัดที่ปรับแก้</translation>
    </message>
    <message>
        <source>Observed</source>
        <translation>ที่วัด</translation>
    </message>
    <message>
        <source>Height Difference</source>
        <translation>ผลต่างความสูง</translation>
    </message>
    <message>
        <source>Corrected</source>
        <translation>ที่แก้แล้ว</translation>
    </message>
    <message>
        <source>Elevation</source>
        <translation>ความสูง</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>Std. Dev. (m)</source>
        <translation>ส่วนเบี่ยงเบนมาตรฐาน (ม.)</translation>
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
        <translation>วงรีความคลาดเคลื่อน</translation>
    </message>
    <message>
        <source>b</source>
        <translation>b</translation>
    </message>
    <message>
        <source>Az.(deg)</source>
        <translation>อะซิมุท (องศา)</translation>
    </message>
    <message>
        <source>Angle(s)</source>
        <translation>มุม (ฟิลิปดา)</translation>
    </message>
    <message>
        <source>Residual</source>
        <translation>ค่าคงเหลือ</translation>
    </message>
    <message>
        <source>Dist.(m)</source>
        <translation>ระยะ (ม.)</translation>
    </message>
    <message>
        <source>Height(m)</source>
        <translation>ความสูง (ม.)</translation>
    </message>
    <message>
        <source>Resid.
(sec.)</source>
        <translation>คงเหลือ
(ฟิลิปดา)</translation>
    </message>
    <message>
        <source>Resid.
(sec)</source>
        <translation>คงเหลือ
(ฟิลิปดา)</translation>
    </message>
    <message>
        <source>Point</source>
        <translation>หมุด</translation>
    </message>
    <message>
        <source>Datum</source>
        <translation>พื้นหลักฐาน</translation>
    </message>
    <message>
        <source>Standard ellipse</source>
        <translation>วงรีมาตรฐาน</translation>
    </message>
    <message>
        <source>Az a</source>
        <translation>อะซิมุท a</translation>
    </message>
    <message>
        <source>Confidence ellipse</source>
        <translation>วงรีความเชื่อมั่น</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>ชนิด</translation>
    </message>
    <message>
        <source>At</source>
        <translation>ที่สถานี</translation>
    </message>
    <message>
        <source>From</source>
        <translation>จาก</translation>
    </message>
    <message>
        <source>To</source>
        <translation>ถึง</translation>
    </message>
    <message>
        <source>Adjusted</source>
        <translation>ค่าปรับแก้</translation>
    </message>
    <message>
        <source>MDB</source>
        <translation>MDB</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>ผลทดสอบ</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>ระยะทาง</translation>
    </message>
    <message>
        <source>Relative precision</source>
        <translation>ความละเอียดสัมพัทธ์</translation>
    </message>
    <message>
        <source>allowed</source>
        <translation>ยอมให้</translation>
    </message>
    <message>
        <source>verdict</source>
        <translation>ผล</translation>
    </message>
</context>
<context>
    <name>tess::ResultText</name>
    <message>
        <source>exact</source>
        <translation>บรรจบพอดี</translation>
    </message>
    <message>
        <source>Error angle section  </source>
        <translation>ค่าคลาดเคลื่อนมุมช่วงที่  </translation>
    </message>
    <message>
        <source>  second.</source>
        <translation>  ฟิลิปดา</translation>
    </message>
    <message>
        <source>Correction angle section  </source>
        <translation>ค่าแก้มุมช่วงที่  </translation>
    </message>
    <message>
        <source>least-squares residuals</source>
        <translation>ค่าคงเหลือจากกำลังสองน้อยที่สุด</translation>
    </message>
</context>
<context>
    <name>tess::SaveFailure</name>
    <message>
        <source>The traverse file was not saved.<byte value="xd"/></source>
        <translation>ไฟล์วงรอบไม่ได้ถูกบันทึก<byte value="xd"/></translation>
    </message>
    <message>
        <source>File handling error occurred. Details: </source>
        <translation>เกิดข้อผิดพลาดในการจัดการไฟล์ รายละเอียด: </translation>
    </message>
    <message>
        <source>Cannot save the PDF: </source>
        <translation>บันทึก PDF ไม่ได้: </translation>
    </message>
    <message>
        <source>Cannot save </source>
        <translation>บันทึกไม่ได้ </translation>
    </message>
</context>
<context>
    <name>tess::TCalcMemoBox</name>
    <message>
        <source>Computation information</source>
        <translation>รายการคำนวณ</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ตกลง</translation>
    </message>
</context>
<context>
    <name>tess::TNetworkCanvas</name>
    <message>
        <source>%1 ellipses × %2    ▲ BM fixed   ⊕ TBM free</source>
        <translation>วงรี%1 × %2    ▲ หมุด BM ทราบค่า   ⊕ หมุด TBM ปรับแก้</translation>
    </message>
    <message>
        <source>Confidence</source>
        <translation>ความเชื่อมั่น</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>มาตรฐาน</translation>
    </message>
</context>
<context>
    <name>tess::TNetworkPlotWindow</name>
    <message>
        <source>Network plot</source>
        <translation>รูปโครงข่าย</translation>
    </message>
    <message>
        <source>Confidence ellipses</source>
        <translation>วงรีความเชื่อมั่น</translation>
    </message>
    <message>
        <source>Relative ellipses</source>
        <translation>วงรีสัมพัทธ์</translation>
    </message>
    <message>
        <source>Zoom all</source>
        <translation>แสดงทั้งหมด</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>คัดลอก</translation>
    </message>
    <message>
        <source>Save as DXF...</source>
        <translation>บันทึกเป็น DXF...</translation>
    </message>
</context>
<context>
    <name>tess::TNetworkResultsWindow</name>
    <message>
        <source>direction</source>
        <translation>ทิศทาง</translation>
    </message>
    <message>
        <source>angle</source>
        <translation>มุม</translation>
    </message>
    <message>
        <source>distance</source>
        <translation>ระยะทาง</translation>
    </message>
    <message>
        <source>azimuth</source>
        <translation>อะซิมุท</translation>
    </message>
    <message>
        <source>height difference</source>
        <translation>ค่าต่างระดับ</translation>
    </message>
    <message>
        <source>Network adjustment</source>
        <translation>การปรับแก้โครงข่าย</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>หมุด</translation>
    </message>
    <message>
        <source>Observations</source>
        <translation>ค่าสังเกต</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>สถิติ</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>คัดลอก</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>เลือกทั้งหมด</translation>
    </message>
    <message>
        <source>Point</source>
        <translation>หมุด</translation>
    </message>
    <message>
        <source>Datum</source>
        <translation>พื้นหลักฐาน</translation>
    </message>
    <message>
        <source>N (m)</source>
        <translation>N (ม.)</translation>
    </message>
    <message>
        <source>E (m)</source>
        <translation>E (ม.)</translation>
    </message>
    <message>
        <source>σN (m)</source>
        <translation>σN (ม.)</translation>
    </message>
    <message>
        <source>σE (m)</source>
        <translation>σE (ม.)</translation>
    </message>
    <message>
        <source>Ellipse a (m)</source>
        <translation>วงรี a (ม.)</translation>
    </message>
    <message>
        <source>Ellipse b (m)</source>
        <translation>วงรี b (ม.)</translation>
    </message>
    <message>
        <source>Ellipse azimuth</source>
        <translation>อะซิมุทของวงรี</translation>
    </message>
    <message>
        <source>a at %1 % (m)</source>
        <translation>a ที่ %1 % (ม.)</translation>
    </message>
    <message>
        <source>b at %1 % (m)</source>
        <translation>b ที่ %1 % (ม.)</translation>
    </message>
    <message>
        <source>fixed</source>
        <translation>ทราบค่า</translation>
    </message>
    <message>
        <source>free</source>
        <translation>ปรับแก้</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>ชนิด</translation>
    </message>
    <message>
        <source>At</source>
        <translation>ที่สถานี</translation>
    </message>
    <message>
        <source>From</source>
        <translation>จาก</translation>
    </message>
    <message>
        <source>To</source>
        <translation>ถึง</translation>
    </message>
    <message>
        <source>Observed</source>
        <translation>ที่วัด</translation>
    </message>
    <message>
        <source>Adjusted</source>
        <translation>ค่าปรับแก้</translation>
    </message>
    <message>
        <source>Residual</source>
        <translation>ค่าคงเหลือ</translation>
    </message>
    <message>
        <source>MDB</source>
        <translation>MDB</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>ผลทดสอบ</translation>
    </message>
    <message>
        <source> (held)</source>
        <translation> (ตรึงค่า)</translation>
    </message>
    <message>
        <source>Double-click to open %1 at row %2</source>
        <translation>ดับเบิลคลิกเพื่อเปิด %1 ที่แถว %2</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>รายการ</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>ค่า</translation>
    </message>
    <message>
        <source>Unknowns</source>
        <translation>ตัวไม่ทราบค่า</translation>
    </message>
    <message>
        <source>Degrees of freedom</source>
        <translation>องศาอิสระ</translation>
    </message>
    <message>
        <source>Variance factor s₀²</source>
        <translation>ตัวประกอบความแปรปรวน s₀²</translation>
    </message>
    <message>
        <source>χ² global test (95 %)</source>
        <translation>การทดสอบรวม χ² (95 %)</translation>
    </message>
    <message>
        <source>passed</source>
        <translation>ผ่าน</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>ไม่ผ่าน</translation>
    </message>
    <message>
        <source>, accepted from </source>
        <translation>, ยอมรับได้ตั้งแต่ </translation>
    </message>
    <message>
        <source> to </source>
        <translation> ถึง </translation>
    </message>
    <message>
        <source>none (no redundancy)</source>
        <translation>ไม่มี (ไม่มีค่าสังเกตเกิน)</translation>
    </message>
    <message>
        <source>not possible without redundancy; the standard deviations are a priori</source>
        <translation>ทำไม่ได้เมื่อไม่มีค่าสังเกตเกิน ส่วนเบี่ยงเบนมาตรฐานเป็นค่าที่กำหนดล่วงหน้า</translation>
    </message>
    <message>
        <source>Iterations</source>
        <translation>จำนวนรอบการคำนวณ</translation>
    </message>
    <message>
        <source>free network, inner constraints on the approximate coordinates of all points</source>
        <translation>โครงข่ายอิสระ ใช้เงื่อนไขภายในกับค่าพิกัดโดยประมาณของทุกหมุด</translation>
    </message>
    <message>
        <source>fixed and weighted points as given</source>
        <translation>หมุดทราบค่าและหมุดถ่วงน้ำหนักตามที่กำหนด</translation>
    </message>
    <message>
        <source>Confidence of the ellipses</source>
        <translation>ความเชื่อมั่นของวงรี</translation>
    </message>
    <message>
        <source> % (factor </source>
        <translation> % (ตัวคูณ </translation>
    </message>
    <message>
        <source>Suspected outlier</source>
        <translation>ค่าสังเกตที่สงสัยว่าผิดพลาด</translation>
    </message>
    <message>
        <source>none (no |w| above </source>
        <translation>ไม่มี (ไม่มี |w| เกิน </translation>
    </message>
    <message>
        <source>Relative precision</source>
        <translation>ความละเอียดสัมพัทธ์</translation>
    </message>
    <message>
        <source>not tested</source>
        <translation>ไม่ได้ทดสอบ</translation>
    </message>
    <message>
        <source>Relative precision test (95 %)</source>
        <translation>การทดสอบความละเอียดสัมพัทธ์ (95 %)</translation>
    </message>
    <message>
        <source> m, allowed </source>
        <translation> ม., เกณฑ์ยอมให้ </translation>
    </message>
    <message>
        <source>every pair passed</source>
        <translation>ผ่านทุกคู่</translation>
    </message>
    <message>
        <source> pairs failed</source>
        <translation> คู่ไม่ผ่าน</translation>
    </message>
    <message>
        <source>suspected outlier</source>
        <translation>สงสัยว่าผิดพลาด</translation>
    </message>
</context>
<context>
    <name>tess::TPageSetupForm</name>
    <message>
        <source>Page Setup</source>
        <translation>ตั้งหน้ากระดาษ</translation>
    </message>
    <message>
        <source>Margin</source>
        <translation>ระยะขอบ</translation>
    </message>
    <message>
        <source>Inches</source>
        <translation>นิ้ว</translation>
    </message>
    <message>
        <source>Centimeters</source>
        <translation>เซนติเมตร</translation>
    </message>
    <message>
        <source>Paper orientation</source>
        <translation>การวางกระดาษ</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>แนวตั้ง</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>แนวนอน</translation>
    </message>
    <message>
        <source>Landscape for a table too wide</source>
        <translation>แนวนอนเมื่อตารางกว้างเกินไป</translation>
    </message>
    <message>
        <source>Off: the paper lies as chosen, and a wide table is printed smaller or on further pages of columns</source>
        <translation>ปิด: วางกระดาษตามที่เลือก ตารางที่กว้างจะพิมพ์ให้เล็กลงหรือต่อคอลัมน์ในหน้าถัดไป</translation>
    </message>
    <message>
        <source>Page number</source>
        <translation>เลขหน้า</translation>
    </message>
    <message>
        <source>Footer</source>
        <translation>ท้ายกระดาษ</translation>
    </message>
    <message>
        <source>Header</source>
        <translation>หัวกระดาษ</translation>
    </message>
    <message>
        <source>None</source>
        <translation>ไม่มี</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>ซ้าย</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>ขวา</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>กลาง</translation>
    </message>
    <message>
        <source>Font...</source>
        <translation>แบบอักษร...</translation>
    </message>
    <message>
        <source>format (%d = Page)</source>
        <translation>รูปแบบ (%d = หน้า)</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>ข้อความ</translation>
    </message>
    <message>
        <source>Header Title</source>
        <translation>ข้อความหัวกระดาษ</translation>
    </message>
    <message>
        <source>Footer Title</source>
        <translation>ข้อความท้ายกระดาษ</translation>
    </message>
    <message>
        <source>Printer setup...</source>
        <translation>ตั้งค่าเครื่องพิมพ์...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ตกลง</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ยกเลิก</translation>
    </message>
    <message>
        <source>The page settings could not be stored in </source>
        <translation>เก็บการตั้งหน้ากระดาษไว้ใน </translation>
    </message>
    <message>
        <source>Left margin</source>
        <translation>ระยะขอบซ้าย</translation>
    </message>
    <message>
        <source>Right margin</source>
        <translation>ระยะขอบขวา</translation>
    </message>
    <message>
        <source>Top margin</source>
        <translation>ระยะขอบบน</translation>
    </message>
    <message>
        <source>Bottom margin</source>
        <translation>ระยะขอบล่าง</translation>
    </message>
</context>
<context>
    <name>tess::TPrintPreviewForm</name>
    <message>
        <source>Traverse Computation Result</source>
        <translation>ผลการคำนวณวงรอบ</translation>
    </message>
    <message>
        <source>Page Setup...</source>
        <translation>ตั้งหน้ากระดาษ...</translation>
    </message>
    <message>
        <source>Print Setup</source>
        <translation>ตั้งค่าการพิมพ์</translation>
    </message>
    <message>
        <source>Print dialog</source>
        <translation>พิมพ์</translation>
    </message>
    <message>
        <source>Save as PDF...</source>
        <translation>บันทึกเป็น PDF...</translation>
    </message>
    <message>
        <source>Previous Page</source>
        <translation>หน้าก่อน</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>หน้าถัดไป</translation>
    </message>
    <message>
        <source>View mode</source>
        <translation>ขนาดการแสดงผล</translation>
    </message>
    <message>
        <source>Page Width</source>
        <translation>เต็มความกว้าง</translation>
    </message>
    <message>
        <source>Whole Page</source>
        <translation>ทั้งหน้า</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>วาดใหม่</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>ปิด</translation>
    </message>
    <message>
        <source>ไปหน้าถัดไป</source>
        <translation>ไปหน้าถัดไป</translation>
    </message>
    <message>
        <source>ตั้งหน้ากระดาษเครื่องพิมพ์</source>
        <translation>ตั้งหน้ากระดาษเครื่องพิมพ์</translation>
    </message>
    <message>
        <source>ไปหน้าก่อนหน้านี้</source>
        <translation>ไปหน้าก่อนหน้านี้</translation>
    </message>
    <message>
        <source>วาดใหม่</source>
        <translation>วาดใหม่</translation>
    </message>
    <message>
        <source>เลือกขนาดการแสดงผล</source>
        <translation>เลือกขนาดการแสดงผล</translation>
    </message>
    <message>
        <source>พิมพ์ออกเครื่องพิมพ์</source>
        <translation>พิมพ์ออกเครื่องพิมพ์</translation>
    </message>
    <message>
        <source>ตั้งค่าเครื่องพิมพ์</source>
        <translation>ตั้งค่าเครื่องพิมพ์</translation>
    </message>
    <message>
        <source>บันทึกผลลัพธ์เป็นไฟล์ PDF</source>
        <translation>บันทึกผลลัพธ์เป็นไฟล์ PDF</translation>
    </message>
    <message>
        <source> The default margins are used.</source>
        <translation> ใช้ระยะขอบเริ่มต้นแทน</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>หน้า %1 จาก %2</translation>
    </message>
    <message>
        <source>The report could not be printed.</source>
        <translation>พิมพ์รายงานไม่ได้</translation>
    </message>
    <message>
        <source>File %1 has been saved completely.</source>
        <translation>บันทึกไฟล์ %1 เรียบร้อยแล้ว</translation>
    </message>
</context>
<context>
    <name>tess::TPrintPrompts</name>
    <message>
        <source>Save report as PDF</source>
        <translation>บันทึกรายงานเป็น PDF</translation>
    </message>
    <message>
        <source>PDF documents (*.pdf);;All files (*)</source>
        <translation>เอกสาร PDF (*.pdf);;ทุกไฟล์ (*)</translation>
    </message>
</context>
<context>
    <name>tess::TReductionReportWindow</name>
    <message>
        <source>The reduction report was not saved: </source>
        <translation>รายงานการทอนค่าไม่ได้ถูกบันทึก: </translation>
    </message>
    <message>
        <source>Reduction report</source>
        <translation>รายงานการทอนค่า</translation>
    </message>
    <message>
        <source>&amp;Save...</source>
        <translation>บันทึก(&amp;S)...</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>คัดลอก(&amp;C)</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>ปิด</translation>
    </message>
</context>
<context>
    <name>tess::TReportLayout</name>
    <message>
        <source>The table is wider than portrait paper: the report is laid out in landscape.</source>
        <translation>ตารางกว้างกว่ากระดาษแนวตั้ง: จัดรายงานเป็นแนวนอน</translation>
    </message>
    <message>
        <source>The table is set in %1 pt to fit the page&apos;s width.</source>
        <translation>ตารางใช้ขนาด %1 pt ให้พอดีความกว้างหน้า</translation>
    </message>
    <message>
        <source>The table is wider than the page: its columns continue on %1 runs of pages, each with the station columns.</source>
        <translation>ตารางกว้างกว่าหน้า: คอลัมน์ต่อไปอีก %1 ชุดหน้า แต่ละชุดมีคอลัมน์สถานี</translation>
    </message>
    <message>
        <source>TRAVERSE COMPUTATION ON UTM</source>
        <translation>การคำนวณวงรอบบนกริด UTM</translation>
    </message>
    <message>
        <source>TRAVERSE COMPUTATION</source>
        <translation>การคำนวณวงรอบ</translation>
    </message>
    <message>
        <source>PROJECT  :  </source>
        <translation>โครงการ  :  </translation>
    </message>
    <message>
        <source>LOCATION  :  </source>
        <translation>สถานที่  :  </translation>
    </message>
    <message>
        <source>LOOP NO.  :  </source>
        <translation>วงรอบที่  :  </translation>
    </message>
    <message>
        <source>OBSERVED DATE  :  </source>
        <translation>วันที่สำรวจ  :  </translation>
    </message>
    <message>
        <source>FROM STATION  :  </source>
        <translation>จากสถานี  :  </translation>
    </message>
    <message>
        <source>TO STATION  :  </source>
        <translation>ถึงสถานี  :  </translation>
    </message>
    <message>
        <source>  Section  = &gt; %1 = </source>
        <translation>  ช่วงที่  = &gt; %1 = </translation>
    </message>
    <message>
        <source>Error angle</source>
        <translation>ค่าคลาดเคลื่อนมุม</translation>
    </message>
    <message>
        <source> second.</source>
        <translation> ฟิลิปดา</translation>
    </message>
    <message>
        <source>Correction angle  = </source>
        <translation>ค่าแก้มุม  = </translation>
    </message>
    <message>
        <source>Mean Latitude = </source>
        <translation>ละติจูดเฉลี่ย = </translation>
    </message>
    <message>
        <source>Mean Elevation = </source>
        <translation>ความสูงเฉลี่ย = </translation>
    </message>
    <message>
        <source>Mean Latitude =  -</source>
        <translation>ละติจูดเฉลี่ย =  -</translation>
    </message>
    <message>
        <source>Mean Elevation =  -</source>
        <translation>ความสูงเฉลี่ย =  -</translation>
    </message>
    <message>
        <source>Sum observed distance = </source>
        <translation>ผลรวมระยะที่วัด = </translation>
    </message>
    <message>
        <source>Sum Grid distance = </source>
        <translation>ผลรวมระยะบนกริด = </translation>
    </message>
    <message>
        <source>Error in Northing = </source>
        <translation>ค่าคลาดเคลื่อนทางเหนือ = </translation>
    </message>
    <message>
        <source>Error in Easting = </source>
        <translation>ค่าคลาดเคลื่อนทางตะวันออก = </translation>
    </message>
    <message>
        <source>Linear Closure = </source>
        <translation>ค่าคลาดเคลื่อนบรรจบ = </translation>
    </message>
    <message>
        <source>Closing Ratio = </source>
        <translation>อัตราส่วนบรรจบ = </translation>
    </message>
    <message>
        <source>Page %d</source>
        <translation>หน้า %d</translation>
    </message>
</context>
<context>
    <name>tess::TTableLayout</name>
    <message>
        <source>No</source>
        <translation>ลำดับ</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>สถานี</translation>
    </message>
    <message>
        <source>Horizontal Angle</source>
        <translation>มุมราบ</translation>
    </message>
    <message>
        <source>Control Azimuth</source>
        <translation>อะซิมุทควบคุม</translation>
    </message>
    <message>
        <source>Horizontal Distance</source>
        <translation>ระยะราบ</translation>
    </message>
    <message>
        <source>Northing</source>
        <translation>ค่าพิกัดเหนือ</translation>
    </message>
    <message>
        <source>Easting</source>
        <translation>ค่าพิกัดตะวันออก</translation>
    </message>
    <message>
        <source>Elevation / Height Difference</source>
        <translation>ค่าระดับ / ค่าต่างระดับ</translation>
    </message>
</context>
<context>
    <name>tess::TTravGrid</name>
    <message>
        <source>&amp;Grid editable</source>
        <translation>แก้ไขตารางได้(&amp;G)</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>ตัด</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>คัดลอก(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Paste whole table</source>
        <translation>วางทั้งตาราง(&amp;P)</translation>
    </message>
    <message>
        <source>Com&amp;pute Azimuht/Dist from fixed Control...</source>
        <translation>คำนวณอะซิมุท/ระยะจากหมุดควบคุม(&amp;P)...</translation>
    </message>
    <message>
        <source>&amp;Insert station</source>
        <translation>แทรกสถานี(&amp;I)</translation>
    </message>
    <message>
        <source>&amp;Delete station</source>
        <translation>ลบสถานี(&amp;D)</translation>
    </message>
    <message>
        <source>Cut the whole input table to the clipboard? The table will be empty.</source>
        <translation>ตัดตารางข้อมูลทั้งหมดไปยังคลิปบอร์ด? ตารางจะว่างเปล่า</translation>
    </message>
    <message>
        <source>Replace the input table from station 1 on with the text on the clipboard?</source>
        <translation>แทนที่ตารางข้อมูลตั้งแต่สถานีที่ 1 ด้วยข้อความในคลิปบอร์ด?</translation>
    </message>
</context>
<context>
    <name>tess::TUserPrompts</name>
    <message>
        <source>&amp;Do not ask again</source>
        <translation>ไม่ต้องถามอีก(&amp;D)</translation>
    </message>
</context>
<context>
    <name>tess::TfrmAboutBox</name>
    <message>
        <source>About  Tessarovinda</source>
        <translation>เกี่ยวกับ  Tessarovinda</translation>
    </message>
    <message>
        <source>&amp;version </source>
        <translation>&amp;รุ่น </translation>
    </message>
    <message>
        <source>For Civil/Surveyor</source>
        <translation>สำหรับวิศวกรโยธา/นักสำรวจ</translation>
    </message>
    <message>
        <source>#Developed by the Tessarovinda developers</source>
        <translation>#พัฒนาโดยคณะผู้พัฒนา Tessarovinda</translation>
    </message>
    <message>
        <source>@Built with C++20, Qt 6 and CMake on Debian</source>
        <translation>@สร้างด้วย C++20, Qt 6 และ CMake บน Debian</translation>
    </message>
    <message>
        <source>%Use to calculate single loop traverse.</source>
        <translation>%ใช้คำนวณวงรอบเดี่ยว</translation>
    </message>
    <message>
        <source>&amp;Design for usability.</source>
        <translation>&amp;ออกแบบให้ใช้งานง่าย</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ตกลง</translation>
    </message>
</context>
<context>
    <name>tess::TfrmAdjustment</name>
    <message>
        <source>Adjustment method...</source>
        <translation>วิธีปรับแก้...</translation>
    </message>
    <message>
        <source>A-priori standard deviations (least squares)</source>
        <translation>ส่วนเบี่ยงเบนมาตรฐานล่วงหน้า (กำลังสองน้อยที่สุด)</translation>
    </message>
    <message>
        <source>mm +</source>
        <translation>มม. +</translation>
    </message>
    <message>
        <source>ppm</source>
        <translation>ppm</translation>
    </message>
    <message>
        <source>sec.</source>
        <translation>ฟิลิปดา</translation>
    </message>
    <message>
        <source>Angle : </source>
        <translation>มุม : </translation>
    </message>
    <message>
        <source>Distance : </source>
        <translation>ระยะ : </translation>
    </message>
    <message>
        <source>Closure standard</source>
        <translation>เกณฑ์บรรจบ</translation>
    </message>
    <message>
        <source>sec. x √N</source>
        <translation>ฟิลิปดา x √N</translation>
    </message>
    <message>
        <source>Standard : </source>
        <translation>เกณฑ์ : </translation>
    </message>
    <message>
        <source>Angles : </source>
        <translation>มุม : </translation>
    </message>
    <message>
        <source>Closing ratio : </source>
        <translation>อัตราส่วนบรรจบ : </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ตกลง</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ยกเลิก</translation>
    </message>
    <message>
        <source>Method : </source>
        <translation>วิธี : </translation>
    </message>
    <message>
        <source>A custom closure standard needs K (seconds) and the ratio 1 : N as numbers.</source>
        <translation>เกณฑ์บรรจบที่กำหนดเองต้องมี K (ฟิลิปดา) และอัตราส่วน 1 : N เป็นตัวเลข</translation>
    </message>
    <message>
        <source>A custom closure standard: </source>
        <translation>เกณฑ์บรรจบที่กำหนดเอง: </translation>
    </message>
    <message>
        <source>Please type the standard deviations as numbers.</source>
        <translation>กรุณาพิมพ์ส่วนเบี่ยงเบนมาตรฐานเป็นตัวเลข</translation>
    </message>
    <message>
        <source>Heights</source>
        <translation>ค่าระดับ</translation>
    </message>
    <message>
        <source>mm x √L (km)</source>
        <translation>มม. x √L (กม.)</translation>
    </message>
    <message>
        <source>Height difference (least squares) : </source>
        <translation>ค่าต่างระดับ (กำลังสองน้อยที่สุด) : </translation>
    </message>
    <message>
        <source>Vertical closure : </source>
        <translation>การบรรจบทางดิ่ง : </translation>
    </message>
    <message>
        <source>Please type the height difference&apos;s standard deviation and the vertical closure standard as numbers.</source>
        <translation>กรุณาพิมพ์ส่วนเบี่ยงเบนมาตรฐานของค่าต่างระดับและเกณฑ์การบรรจบทางดิ่งเป็นตัวเลข</translation>
    </message>
</context>
<context>
    <name>tess::TfrmMain</name>
    <message>
        <source>Open Tessarovinda file...</source>
        <translation>เปิดไฟล์ Tessarovinda...</translation>
    </message>
    <message>
        <source>Save as Tessarovinda.</source>
        <translation>บันทึกเป็นไฟล์ Tessarovinda</translation>
    </message>
    <message>
        <source>เปิดไฟล์ :  </source>
        <translation>เปิดไฟล์ :  </translation>
    </message>
    <message>
        <source>  สำเร็จเรียบร้อย</source>
        <translation>  สำเร็จเรียบร้อย</translation>
    </message>
    <message>
        <source>จัดเก็บไฟล์  : </source>
        <translation>จัดเก็บไฟล์  : </translation>
    </message>
    <message>
        <source> เรียบร้อยแล้ว</source>
        <translation> เรียบร้อยแล้ว</translation>
    </message>
    <message>
        <source>ไฟล์วงรอบจัดเก็บด้วย Tessarovinda ฟอร์แม็ตของไฟล์รุ่น </source>
        <translation>ไฟล์วงรอบจัดเก็บด้วย Tessarovinda ฟอร์แม็ตของไฟล์รุ่น </translation>
    </message>
    <message>
        <source>  เป็นรุ่นปัจจุบันล่าสุดแล้ว</source>
        <translation>  เป็นรุ่นปัจจุบันล่าสุดแล้ว</translation>
    </message>
    <message>
        <source>ไฟล์วงรอบจัดเก็บด้วย Tessarovinda รุ่น </source>
        <translation>ไฟล์วงรอบจัดเก็บด้วย Tessarovinda รุ่น </translation>
    </message>
    <message>
        <source> การจัดเก็บครั้งต่อไปจะถูกปรับเป็นรุ่นปัจจุบัน</source>
        <translation> การจัดเก็บครั้งต่อไปจะถูกปรับเป็นรุ่นปัจจุบัน</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>ทุกไฟล์ (*)</translation>
    </message>
    <message>
        <source>Import field data...</source>
        <translation>นำเข้าข้อมูลสนาม...</translation>
    </message>
    <message>
        <source>All field data (</source>
        <translation>ข้อมูลสนามทั้งหมด (</translation>
    </message>
    <message>
        <source> is none of the field files Tessarovinda imports: </source>
        <translation> ไม่ใช่ไฟล์ข้อมูลสนามที่ Tessarovinda นำเข้าได้: </translation>
    </message>
    <message>
        <source>: no traverse: </source>
        <translation>: ไม่มีวงรอบ: </translation>
    </message>
    <message>
        <source>Field data reduced without warnings</source>
        <translation>ทอนค่าข้อมูลสนามแล้วโดยไม่มีคำเตือน</translation>
    </message>
    <message>
        <source> warning: </source>
        <translation> คำเตือน: </translation>
    </message>
    <message>
        <source> warnings, the first: </source>
        <translation> คำเตือน รายการแรก: </translation>
    </message>
    <message>
        <source>Save the reduction report as</source>
        <translation>บันทึกรายงานการทอนค่าเป็น</translation>
    </message>
    <message>
        <source>Text (*.txt)</source>
        <translation>ข้อความ (*.txt)</translation>
    </message>
    <message>
        <source>The data has been changed. Do you want to save it first?</source>
        <translation>ข้อมูลถูกแก้ไขแล้ว ต้องการบันทึกก่อนหรือไม่?</translation>
    </message>
    <message>
        <source> is none of the files Tessarovinda opens: </source>
        <translation> ไม่ใช่ไฟล์ที่ Tessarovinda เปิดได้: </translation>
    </message>
    <message>
        <source> is not format of Tessarovinda.</source>
        <translation> ไม่ใช่รูปแบบไฟล์ของ Tessarovinda</translation>
    </message>
    <message>
        <source>Data file version is </source>
        <translation>รุ่นของไฟล์ข้อมูลคือ </translation>
    </message>
    <message>
        <source>But the &quot;</source>
        <translation>แต่ไฟล์ &quot;</translation>
    </message>
    <message>
        <source>&quot; was saved from version </source>
        <translation>&quot; ถูกบันทึกจากรุ่น </translation>
    </message>
    <message>
        <source>Do you want to save to a new version?</source>
        <translation>ต้องการบันทึกเป็นรุ่นใหม่หรือไม่?</translation>
    </message>
    <message>
        <source>Data file need to save to a new version.</source>
        <translation>ต้องบันทึกไฟล์ข้อมูลเป็นรุ่นใหม่</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>แฟ้ม(&amp;F)</translation>
    </message>
    <message>
        <source>New</source>
        <translation>สร้างใหม่</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>เปิด...</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>บันทึก</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>บันทึกเป็น...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>พิมพ์(&amp;P)...</translation>
    </message>
    <message>
        <source>Print pre&amp;view...</source>
        <translation>ดูตัวอย่างก่อนพิมพ์(&amp;V)...</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>ไฟล์ล่าสุด</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>ออก(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>แก้ไข(&amp;E)</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>เลิกทำ</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>ทำซ้ำ</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>ตัด</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>คัดลอก</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>วาง</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>มุมมอง(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>ภาษา(&amp;L)</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>มาตรฐาน</translation>
    </message>
    <message>
        <source>&amp;Traverse</source>
        <translation>วงรอบ(&amp;T)</translation>
    </message>
    <message>
        <source>Project &amp;Information ...</source>
        <translation>ข้อมูลโครงการ(&amp;I) ...</translation>
    </message>
    <message>
        <source>&amp;UTM settings...</source>
        <translation>ตั้งค่า UTM(&amp;U)...</translation>
    </message>
    <message>
        <source>&amp;Adjustment method...</source>
        <translation>วิธีปรับแก้(&amp;A)...</translation>
    </message>
    <message>
        <source>&amp;Compute ...</source>
        <translation>คำนวณ(&amp;C) ...</translation>
    </message>
    <message>
        <source>Computation &amp;log ...</source>
        <translation>รายการคำนวณ(&amp;L) ...</translation>
    </message>
    <message>
        <source>Computation &amp;result ...</source>
        <translation>ผลการคำนวณ(&amp;R) ...</translation>
    </message>
    <message>
        <source>&amp;Geographic coordinates ...</source>
        <translation>ค่าพิกัดภูมิศาสตร์(&amp;G) ...</translation>
    </message>
    <message>
        <source>Traverse &amp;plot ...</source>
        <translation>แผนที่วงรอบ(&amp;P) ...</translation>
    </message>
    <message>
        <source>&amp;Open result in spreadsheet program</source>
        <translation>เปิดผลลัพธ์ในโปรแกรมตารางคำนวณ(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Save result to spreadsheet...</source>
        <translation>บันทึกผลลัพธ์เป็นตารางคำนวณ(&amp;S)...</translation>
    </message>
    <message>
        <source>&amp;Export points...</source>
        <translation>ส่งออกจุด(&amp;E)...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>วิธีใช้(&amp;H)</translation>
    </message>
    <message>
        <source>User manual</source>
        <translation>คู่มือการใช้งาน</translation>
    </message>
    <message>
        <source>About ...</source>
        <translation>เกี่ยวกับ ...</translation>
    </message>
    <message>
        <source>Input table</source>
        <translation>ตารางข้อมูล</translation>
    </message>
    <message>
        <source>Create new traverse file</source>
        <translation>สร้างไฟล์วงรอบใหม่</translation>
    </message>
    <message>
        <source>สร้างไฟล์วงรอบใหม่</source>
        <translation>สร้างไฟล์วงรอบใหม่</translation>
    </message>
    <message>
        <source>Open traverse file ...</source>
        <translation>เปิดไฟล์วงรอบ ...</translation>
    </message>
    <message>
        <source>เปิดไฟล์ข้อมูลวงรอบ...</source>
        <translation>เปิดไฟล์ข้อมูลวงรอบ...</translation>
    </message>
    <message>
        <source>Save traverse file</source>
        <translation>บันทึกไฟล์วงรอบ</translation>
    </message>
    <message>
        <source>จัดเก็บข้อมูลวงรอบ...</source>
        <translation>จัดเก็บข้อมูลวงรอบ...</translation>
    </message>
    <message>
        <source>Input project information and traverse settings...</source>
        <translation>ป้อนข้อมูลโครงการและการตั้งค่าวงรอบ...</translation>
    </message>
    <message>
        <source>แก้ไขข้อมูลวงรอบ ชื่อโครงการ วันที่สำรวจ หมุดออกงานและหมุดบรรจบ</source>
        <translation>แก้ไขข้อมูลวงรอบ ชื่อโครงการ วันที่สำรวจ หมุดออกงานและหมุดบรรจบ</translation>
    </message>
    <message>
        <source>UTM settings...</source>
        <translation>ตั้งค่า UTM...</translation>
    </message>
    <message>
        <source>ตั้งค่า UTM Projection</source>
        <translation>ตั้งค่า UTM Projection</translation>
    </message>
    <message>
        <source>Calculate traverse...</source>
        <translation>คำนวณวงรอบ...</translation>
    </message>
    <message>
        <source>คำนวณและปรับแก้ข้อมูลวงรอบ (ข้อควรจำ ต้องมีสถานีมากกว่า 5 สถานี)</source>
        <translation>คำนวณและปรับแก้ข้อมูลวงรอบ (ข้อควรจำ ต้องมีสถานีมากกว่า 5 สถานี)</translation>
    </message>
    <message>
        <source>View result of traverse computation...</source>
        <translation>ดูรายการคำนวณวงรอบ...</translation>
    </message>
    <message>
        <source>ตรวจสอบรายการการคำนวณวงรอบที่ผ่านมา</source>
        <translation>ตรวจสอบรายการการคำนวณวงรอบที่ผ่านมา</translation>
    </message>
    <message>
        <source>Check result and error...</source>
        <translation>ตรวจผลลัพธ์และค่าคลาดเคลื่อน...</translation>
    </message>
    <message>
        <source>ตรวจสอบผลลัพธ์รายการคำนวณว่าอยู่ในเกณฑ์หรือไม่</source>
        <translation>ตรวจสอบผลลัพธ์รายการคำนวณว่าอยู่ในเกณฑ์หรือไม่</translation>
    </message>
    <message>
        <source>Traverse plot...</source>
        <translation>แผนที่วงรอบ...</translation>
    </message>
    <message>
        <source>สร้างแผนที่เพื่อแสดงวงรอบ</source>
        <translation>สร้างแผนที่เพื่อแสดงวงรอบ</translation>
    </message>
    <message>
        <source>Printer setup...</source>
        <translation>ตั้งค่าเครื่องพิมพ์...</translation>
    </message>
    <message>
        <source>ตั้งค่าเครื่องพิมพ์</source>
        <translation>ตั้งค่าเครื่องพิมพ์</translation>
    </message>
    <message>
        <source>Print preview...</source>
        <translation>ดูตัวอย่างก่อนพิมพ์...</translation>
    </message>
    <message>
        <source>ตรวจดูผลลัพธ์ก่อนจัดพิมพ์</source>
        <translation>ตรวจดูผลลัพธ์ก่อนจัดพิมพ์</translation>
    </message>
    <message>
        <source>Save to spread sheet</source>
        <translation>บันทึกเป็นตารางคำนวณ</translation>
    </message>
    <message>
        <source>จัดเก็บไฟล์ในรูปแบบ Excel, LibreOffice หรือ  CSV</source>
        <translation>จัดเก็บไฟล์ในรูปแบบ Excel, LibreOffice หรือ  CSV</translation>
    </message>
    <message>
        <source>Open computation result in spreadsheet program</source>
        <translation>เปิดผลการคำนวณในโปรแกรมตารางคำนวณ</translation>
    </message>
    <message>
        <source>เชื่อมต่อ Microsoft Excel เพื่อจัดส่งผลลัพธ์รายการคำนวณออกไปแสดงผล</source>
        <translation>เชื่อมต่อ Microsoft Excel เพื่อจัดส่งผลลัพธ์รายการคำนวณออกไปแสดงผล</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>คัดลอก(&amp;C)</translation>
    </message>
    <message>
        <source>Copy &amp;values</source>
        <translation>คัดลอกค่า(&amp;V)</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>เลือกทั้งหมด(&amp;A)</translation>
    </message>
    <message>
        <source>The clipboard was not pasted: </source>
        <translation>ไม่ได้วางข้อมูลจากคลิปบอร์ด: </translation>
    </message>
    <message>
        <source>The input table is read-only: check &quot;Grid editable&quot; in its context menu to change it.</source>
        <translation>ตารางข้อมูลเป็นแบบอ่านอย่างเดียว: เลือก &quot;แก้ไขตารางได้&quot; ในเมนูคลิกขวาเพื่อแก้ไข</translation>
    </message>
    <message>
        <source>Computation table</source>
        <translation>ตารางคำนวณ</translation>
    </message>
    <message>
        <source>The data has been changed. Do you want to save before exiting?</source>
        <translation>ข้อมูลถูกแก้ไขแล้ว ต้องการบันทึกก่อนออกหรือไม่?</translation>
    </message>
    <message>
        <source>Computation table (input changed)</source>
        <translation>ตารางคำนวณ (ข้อมูลเปลี่ยนแล้ว)</translation>
    </message>
    <message>
        <source>The input table or a setting changed after this computation: compute again.</source>
        <translation>ตารางข้อมูลหรือการตั้งค่าเปลี่ยนหลังการคำนวณนี้: กรุณาคำนวณใหม่</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>ข้อมูล</translation>
    </message>
    <message>
        <source>There is no computation result: compute the traverse first.</source>
        <translation>ยังไม่มีผลการคำนวณ: กรุณาคำนวณวงรอบก่อน</translation>
    </message>
    <message>
        <source>Export points as</source>
        <translation>ส่งออกจุดเป็น</translation>
    </message>
    <message>
        <source>File %1 has been saved completely.</source>
        <translation>บันทึกไฟล์ %1 เรียบร้อยแล้ว</translation>
    </message>
    <message>
        <source>

Warning: </source>
        <translation>

คำเตือน: </translation>
    </message>
    <message>
        <source>
Warning: </source>
        <translation>
คำเตือน: </translation>
    </message>
    <message>
        <source>Geographic coordinates</source>
        <translation>ค่าพิกัดภูมิศาสตร์</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>สถานี</translation>
    </message>
    <message>
        <source>Northing</source>
        <translation>ค่าพิกัดเหนือ</translation>
    </message>
    <message>
        <source>Easting</source>
        <translation>ค่าพิกัดตะวันออก</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>ละติจูด</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>ลองจิจูด</translation>
    </message>
    <message>
        <source>Latitude (deg.)</source>
        <translation>ละติจูด (องศา)</translation>
    </message>
    <message>
        <source>Longitude (deg.)</source>
        <translation>ลองจิจูด (องศา)</translation>
    </message>
    <message>
        <source>There is no report to print: compute the traverse first.</source>
        <translation>ยังไม่มีรายงานให้พิมพ์: กรุณาคำนวณวงรอบก่อน</translation>
    </message>
    <message>
        <source>Not found printer.</source>
        <translation>ไม่พบเครื่องพิมพ์</translation>
    </message>
    <message>
        <source>Save Traverse result file as</source>
        <translation>บันทึกไฟล์ผลลัพธ์วงรอบเป็น</translation>
    </message>
    <message>
        <source>No program to open %1 was found. Save the result with &quot;Save result to spreadsheet...&quot; instead.</source>
        <translation>ไม่พบโปรแกรมที่เปิด %1 ได้ กรุณาบันทึกผลลัพธ์ด้วย &quot;บันทึกผลลัพธ์เป็นตารางคำนวณ...&quot; แทน</translation>
    </message>
    <message>
        <source>The traverse was not computed: the log says why.</source>
        <translation>ไม่ได้คำนวณวงรอบ: ดูสาเหตุในรายการคำนวณ</translation>
    </message>
    <message>
        <source>Open traverse computed: no coordinate closure to check</source>
        <translation>คำนวณวงรอบเปิดแล้ว: ไม่มีการบรรจบของค่าพิกัดให้ตรวจ</translation>
    </message>
    <message>
        <source>Traverse computed: no coordinate closure to check</source>
        <translation>คำนวณวงรอบแล้ว: ไม่มีการบรรจบของค่าพิกัดให้ตรวจ</translation>
    </message>
    <message>
        <source>; angles passed</source>
        <translation>; มุมผ่าน</translation>
    </message>
    <message>
        <source>; angles failed</source>
        <translation>; มุมไม่ผ่าน</translation>
    </message>
    <message>
        <source>Misclosure %1 m, %2</source>
        <translation>ค่าคลาดเคลื่อนบรรจบ %1 ม., %2</translation>
    </message>
    <message>
        <source> — failed</source>
        <translation> — ไม่ผ่าน</translation>
    </message>
    <message>
        <source> — passed</source>
        <translation> — ผ่าน</translation>
    </message>
    <message>
        <source>Please confirm to compute traverse?</source>
        <translation>ยืนยันการคำนวณวงรอบ?</translation>
    </message>
    <message>
        <source>The traverse cannot be computed: the input table names %1 station(s) from station 1 on, and a traverse needs at least 4, named without a gap from station 1.</source>
        <translation>คำนวณวงรอบไม่ได้: ตารางข้อมูลมีชื่อสถานี %1 สถานีตั้งแต่สถานีที่ 1 แต่วงรอบต้องมีอย่างน้อย 4 สถานี โดยตั้งชื่อต่อเนื่องจากสถานีที่ 1</translation>
    </message>
    <message>
        <source> (UTM settings...). CSV and LandXML files take plane coordinates</source>
        <translation> (ตั้งค่า UTM...) ไฟล์ CSV และ LandXML ใช้ค่าพิกัดระนาบได้</translation>
    </message>
    <message>
        <source> (UTM settings...)</source>
        <translation> (ตั้งค่า UTM...)</translation>
    </message>
    <message>
        <source>New network</source>
        <translation>สร้างโครงข่ายใหม่</translation>
    </message>
    <message>
        <source>Open network...</source>
        <translation>เปิดโครงข่าย...</translation>
    </message>
    <message>
        <source>Save network</source>
        <translation>จัดเก็บโครงข่าย</translation>
    </message>
    <message>
        <source>Adjust network</source>
        <translation>ปรับแก้โครงข่าย</translation>
    </message>
    <message>
        <source>File</source>
        <translation>ไฟล์</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>ชนิด</translation>
    </message>
    <message>
        <source>Stations</source>
        <translation>สถานี</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>โฟลเดอร์</translation>
    </message>
    <message>
        <source>Add the open document</source>
        <translation>เพิ่มไฟล์ที่เปิดอยู่</translation>
    </message>
    <message>
        <source>Add files...</source>
        <translation>เพิ่มไฟล์...</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>นำออก</translation>
    </message>
    <message>
        <source>Adjust network (F10)</source>
        <translation>ปรับแก้โครงข่าย (F10)</translation>
    </message>
    <message>
        <source>Plot network</source>
        <translation>รูปโครงข่าย</translation>
    </message>
    <message>
        <source>Network settings</source>
        <translation>การตั้งค่าโครงข่าย</translation>
    </message>
    <message>
        <source>Free network (no point held)</source>
        <translation>โครงข่ายอิสระ (ไม่ตรึงหมุดใด)</translation>
    </message>
    <message>
        <source>Test relative precision at 95 %</source>
        <translation>ทดสอบความละเอียดสัมพัทธ์ที่ 95 %</translation>
    </message>
    <message>
        <source>σ of an angle</source>
        <translation>σ ของมุม</translation>
    </message>
    <message>
        <source>σ of a distance</source>
        <translation>σ ของระยะทาง</translation>
    </message>
    <message>
        <source>    and</source>
        <translation>    และ</translation>
    </message>
    <message>
        <source>Confidence of ellipses</source>
        <translation>ความเชื่อมั่นของวงรี</translation>
    </message>
    <message>
        <source>Allowed</source>
        <translation>เกณฑ์ยอมให้</translation>
    </message>
    <message>
        <source>    plus</source>
        <translation>    บวก</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>โครงข่าย</translation>
    </message>
    <message>
        <source>(unsaved)</source>
        <translation>(ยังไม่จัดเก็บ)</translation>
    </message>
    <message>
        <source>Network %1%2</source>
        <translation>โครงข่าย %1%2</translation>
    </message>
    <message>
        <source>The network project has been changed. Do you want to save it first?</source>
        <translation>โครงการโครงข่ายมีการแก้ไข ต้องการจัดเก็บก่อนหรือไม่?</translation>
    </message>
    <message>
        <source>Open network</source>
        <translation>เปิดโครงข่าย</translation>
    </message>
    <message>
        <source>%1 of the %2 members of %3 cannot be used (they stay in the project):
%4</source>
        <translation>ไฟล์ %1 จาก %2 ไฟล์ของ %3 ใช้ไม่ได้ (ยังคงอยู่ในโครงการ):
%4</translation>
    </message>
    <message>
        <source>Network saved as %1</source>
        <translation>จัดเก็บโครงข่ายเป็น %1 เรียบร้อยแล้ว</translation>
    </message>
    <message>
        <source>Save network as</source>
        <translation>จัดเก็บโครงข่ายเป็น</translation>
    </message>
    <message>
        <source>Added, but not usable until put right:
</source>
        <translation>เพิ่มแล้ว แต่ยังใช้ไม่ได้จนกว่าจะแก้ไขให้ถูกต้อง:
</translation>
    </message>
    <message>
        <source>The network reads the document from its file: save it now?</source>
        <translation>โครงข่ายอ่านข้อมูลจากไฟล์ ต้องการจัดเก็บไฟล์ตอนนี้หรือไม่?</translation>
    </message>
    <message>
        <source>Add files to the network</source>
        <translation>เพิ่มไฟล์เข้าโครงข่าย</translation>
    </message>
    <message>
        <source>The network has no members: add traverse documents, field files or GNU Gama networks on the Network page.</source>
        <translation>โครงข่ายยังไม่มีไฟล์ ให้เพิ่มไฟล์วงรอบ ไฟล์ข้อมูลสนาม หรือโครงข่าย GNU Gama ที่หน้าโครงข่าย</translation>
    </message>
    <message>
        <source>The network cannot be adjusted: </source>
        <translation>ปรับแก้โครงข่ายไม่ได้: </translation>
    </message>
    <message>
        <source>Network adjusted: %1 observations, %2 unknowns, s0² = %3%4</source>
        <translation>ปรับแก้โครงข่ายแล้ว: ค่าสังเกต %1 ค่า ตัวไม่ทราบค่า %2 ตัว s0² = %3%4</translation>
    </message>
    <message>
        <source>, a suspected outlier</source>
        <translation>, มีค่าสังเกตที่สงสัยว่าผิดพลาด</translation>
    </message>
    <message>
        <source>missing</source>
        <translation>ไม่พบไฟล์</translation>
    </message>
    <message>
        <source>unreadable</source>
        <translation>อ่านไม่ได้</translation>
    </message>
    <message>
        <source>GNU Gama network</source>
        <translation>โครงข่าย GNU Gama</translation>
    </message>
    <message>
        <source>Print preview</source>
        <translation>ดูตัวอย่างก่อนพิมพ์</translation>
    </message>
    <message>
        <source>Export workbook...</source>
        <translation>ส่งออกสมุดงาน...</translation>
    </message>
</context>
<context>
    <name>tess::TfrmManual</name>
    <message>
        <source># User manual

This copy of the program was built without its manual.
</source>
        <translation># คู่มือการใช้งาน

โปรแกรมชุดนี้สร้างขึ้นโดยไม่มีคู่มือ
</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not in the manual.</source>
        <translation>ไม่พบ &quot;%1&quot; ในคู่มือ</translation>
    </message>
    <message>
        <source>User manual</source>
        <translation>คู่มือการใช้งาน</translation>
    </message>
    <message>
        <source>Find in the manual</source>
        <translation>ค้นหาในคู่มือ</translation>
    </message>
    <message>
        <source>&amp;Find next</source>
        <translation>ค้นหาถัดไป(&amp;F)</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>ปิด</translation>
    </message>
</context>
<context>
    <name>tess::TfrmProjInfo</name>
    <message>
        <source>Project Information</source>
        <translation>ข้อมูลโครงการ</translation>
    </message>
    <message>
        <source>Project Name : </source>
        <translation>ชื่อโครงการ : </translation>
    </message>
    <message>
        <source>Company/Organization :</source>
        <translation>บริษัท/หน่วยงาน :</translation>
    </message>
    <message>
        <source>Location  : </source>
        <translation>สถานที่  : </translation>
    </message>
    <message>
        <source>Traverse description :</source>
        <translation>รายละเอียดวงรอบ :</translation>
    </message>
    <message>
        <source>Loop No :</source>
        <translation>วงรอบที่ :</translation>
    </message>
    <message>
        <source>Surveyed date :</source>
        <translation>วันที่สำรวจ :</translation>
    </message>
    <message>
        <source>From Station : </source>
        <translation>จากสถานี : </translation>
    </message>
    <message>
        <source>To Station  :</source>
        <translation>ถึงสถานี  :</translation>
    </message>
    <message>
        <source>Angle settings for computation result.</source>
        <translation>การแสดงมุมในผลการคำนวณ</translation>
    </message>
    <message>
        <source>use minus sign - to separate degree and minute. Example 130-12&apos;12.21&quot;</source>
        <translation>ใช้เครื่องหมายลบ - คั่นองศาและลิปดา ตัวอย่าง 130-12&apos;12.21&quot;</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ตกลง</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ยกเลิก</translation>
    </message>
</context>
<context>
    <name>tess::TfrmSummary</name>
    <message>
        <source>Compuation result</source>
        <translation>ผลการคำนวณ</translation>
    </message>
    <message>
        <source>Mean Latitude : </source>
        <translation>ละติจูดเฉลี่ย : </translation>
    </message>
    <message>
        <source> Mean Elevation : </source>
        <translation> ความสูงเฉลี่ย : </translation>
    </message>
    <message>
        <source>Sum of Observed distance :</source>
        <translation>ผลรวมระยะที่วัด :</translation>
    </message>
    <message>
        <source> Sum of Grid Distance : </source>
        <translation> ผลรวมระยะบนกริด : </translation>
    </message>
    <message>
        <source>Error in Northing :</source>
        <translation>ค่าคลาดเคลื่อนทางเหนือ :</translation>
    </message>
    <message>
        <source> Error in Easting :</source>
        <translation> ค่าคลาดเคลื่อนทางตะวันออก :</translation>
    </message>
    <message>
        <source>Misclosure :</source>
        <translation>ค่าคลาดเคลื่อนบรรจบ :</translation>
    </message>
    <message>
        <source> Closing Ratio   :</source>
        <translation> อัตราส่วนบรรจบ   :</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ตกลง</translation>
    </message>
</context>
<context>
    <name>tess::TfrmUTM</name>
    <message>
        <source>UTM settings...</source>
        <translation>ตั้งค่า UTM...</translation>
    </message>
    <message>
        <source>Datum</source>
        <translation>พื้นหลักฐาน</translation>
    </message>
    <message>
        <source>Datum Name : </source>
        <translation>ชื่อพื้นหลักฐาน : </translation>
    </message>
    <message>
        <source>Ellipsoid : </source>
        <translation>ทรงรี : </translation>
    </message>
    <message>
        <source>Shift to WGS 84 : </source>
        <translation>การแปลงไป WGS 84 : </translation>
    </message>
    <message>
        <source>Ellipsoid</source>
        <translation>ทรงรี</translation>
    </message>
    <message>
        <source>Semi major axis (a) : </source>
        <translation>กึ่งแกนเอก (a) : </translation>
    </message>
    <message>
        <source>Flattening (1/f) : </source>
        <translation>ความแป้น (1/f) : </translation>
    </message>
    <message>
        <source>Compute traverse on UTM (Universal Transverse Mercator) Grid.</source>
        <translation>คำนวณวงรอบบนกริด UTM (Universal Transverse Mercator)</translation>
    </message>
    <message>
        <source>ตั้งเป็นวงรอบยูทีเอ็ม</source>
        <translation>ตั้งเป็นวงรอบยูทีเอ็ม</translation>
    </message>
    <message>
        <source>Scale Factor</source>
        <translation>ตัวคูณมาตราส่วน</translation>
    </message>
    <message>
        <source>Compute from Mean Elevation (MSL.)</source>
        <translation>คำนวณจากความสูงเฉลี่ย (รทก.)</translation>
    </message>
    <message>
        <source>Use constant number :</source>
        <translation>ใช้ค่าคงที่ :</translation>
    </message>
    <message>
        <source>UTM Zone</source>
        <translation>โซน UTM</translation>
    </message>
    <message>
        <source>North</source>
        <translation>เหนือ</translation>
    </message>
    <message>
        <source>South</source>
        <translation>ใต้</translation>
    </message>
    <message>
        <source>Zone : </source>
        <translation>โซน : </translation>
    </message>
    <message>
        <source>Hemisphere : </source>
        <translation>ซีกโลก : </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ตกลง</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>นำไปใช้</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ยกเลิก</translation>
    </message>
    <message>
        <source>EPSG:1304 (the default)</source>
        <translation>EPSG:1304 (ค่าเริ่มต้น)</translation>
    </message>
    <message>
        <source>none needed</source>
        <translation>ไม่ต้องแปลง</translation>
    </message>
    <message>
        <source>none: not WGS 84</source>
        <translation>ไม่มี: ไม่ใช่ WGS 84</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not a number. Please type a number with &quot;.&quot; as the decimal point.</source>
        <translation>%1: &quot;%2&quot; ไม่ใช่ตัวเลข กรุณาพิมพ์ตัวเลขโดยใช้ &quot;.&quot; เป็นจุดทศนิยม</translation>
    </message>
    <message>
        <source>Semi major axis (a)</source>
        <translation>กึ่งแกนเอก (a)</translation>
    </message>
    <message>
        <source>Flattening (1/f)</source>
        <translation>ความแป้น (1/f)</translation>
    </message>
    <message>
        <source>Mean Elevation</source>
        <translation>ความสูงเฉลี่ย</translation>
    </message>
    <message>
        <source>Mean Elevation: &quot;%1&quot; is outside the elevations a survey uses. Please type a number from %2 m to %3 m.</source>
        <translation>ความสูงเฉลี่ย: &quot;%1&quot; อยู่นอกช่วงความสูงที่ใช้ในงานสำรวจ กรุณาพิมพ์ตัวเลขตั้งแต่ %2 ม. ถึง %3 ม.</translation>
    </message>
    <message>
        <source>Constant scale factor</source>
        <translation>ตัวคูณมาตราส่วนคงที่</translation>
    </message>
    <message>
        <source>Constant scale factor: &quot;%1&quot; is not a scale factor. Please type a number from %2 to %3, such as 0.9996.</source>
        <translation>ตัวคูณมาตราส่วนคงที่: &quot;%1&quot; ไม่ใช่ตัวคูณมาตราส่วน กรุณาพิมพ์ตัวเลขตั้งแต่ %2 ถึง %3 เช่น 0.9996</translation>
    </message>
    <message>
        <source>The datum shift to WGS 84 for latitudes and longitudes: an EPSG operation from Indian 1975 to WGS 84 (EPSG:1304, the default, or EPSG:1812), three parameters TX,TY,TZ in metres, or seven TX,TY,TZ,RX,RY,RZ,S,pv or ,cf (arc-seconds, ppm; position vector or coordinate frame). Empty: the default.</source>
        <translation>การแปลงพื้นหลักฐานไป WGS 84 สำหรับละติจูดและลองจิจูด: วิธีแปลง EPSG จาก Indian 1975 ไป WGS 84 (EPSG:1304 ค่าเริ่มต้น หรือ EPSG:1812) พารามิเตอร์สามตัว TX,TY,TZ เป็นเมตร หรือเจ็ดตัว TX,TY,TZ,RX,RY,RZ,S,pv หรือ ,cf (ฟิลิปดา, ppm; position vector หรือ coordinate frame) ว่าง: ค่าเริ่มต้น</translation>
    </message>
    <message>
        <source>From the stations&apos; elevations</source>
        <translation>จากค่าระดับของสถานี</translation>
    </message>
    <message>
        <source>Each leg is reduced with the mean elevation of its own two stations, from the Elevation and Height Difference column.</source>
        <translation>แต่ละช่วงทอนด้วยค่าระดับเฉลี่ยของสองสถานีของช่วงนั้น จากคอลัมน์ค่าระดับและค่าต่างระดับ</translation>
    </message>
</context>
<context>
    <name>tess::plot::TfrmPlotTraverse</name>
    <message>
        <source>Traverse Plotting</source>
        <translation>แผนที่วงรอบ</translation>
    </message>
    <message>
        <source>Save DXF</source>
        <translation>บันทึก DXF</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>คัดลอกไปคลิปบอร์ด</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>ออก</translation>
    </message>
    <message>
        <source>Traverse Plot - </source>
        <translation>แผนที่วงรอบ - </translation>
    </message>
    <message>
        <source>File %1 has been saved completely.</source>
        <translation>บันทึกไฟล์ %1 เรียบร้อยแล้ว</translation>
    </message>
</context>
<context>
    <name>tess::plot::Zoom_panel</name>
    <message>
        <source>Zoom out</source>
        <translation>ย่อ</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>ขยาย</translation>
    </message>
    <message>
        <source>Previous view</source>
        <translation>มุมมองก่อนหน้า</translation>
    </message>
    <message>
        <source>Zoom to extents</source>
        <translation>แสดงทั้งหมด</translation>
    </message>
</context>
</TS>
